#include "Benchmark.h"

#include "AccountViewInterface.h"
#include "BareForms.h"
#include "ProcessMemory.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>

#include <cstdio>

namespace {

const int MemoryBaselineRound = 10;
const std::string Email = "jane@example.com";
const QString Login = QStringLiteral("AccountLogin");
const QString Deregister = QStringLiteral("DeregisterComputer");

QString milliseconds(qint64 nanoseconds)
{
    return QString::number(nanoseconds / 1e6, 'f', 3) + QStringLiteral(" ms");
}

QString mebibytes(qint64 bytes)
{
    return QString::number(bytes / 1048576.0, 'f', 2) + QStringLiteral(" MiB");
}

void flushDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

template <class Widget>
Widget* child(QDialog* dialog, const char* name)
{
    return dialog->findChild<Widget*>(QLatin1String(name));
}

void setText(QDialog* dialog, const char* input, const QString& text)
{
    if (auto* field = child<QLineEdit>(dialog, input)) {
        field->setText(text);
    }
}

void click(QDialog* dialog, const char* button)
{
    if (auto* target = child<QAbstractButton>(dialog, button)) {
        target->click();
    }
}

} // namespace

Benchmark::Benchmark(const Rounds& rounds)
    : m_rounds(rounds)
    , m_out(stdout)
{}

bool Benchmark::run()
{
    m_out << QStringLiteral("kesh-benchmark: Qt %1 on the %2 platform; medians of %3 load, %4 first-showing "
                            "and %5 flow rounds after warming up\n")
                 .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName())
                 .arg(m_rounds.load)
                 .arg(m_rounds.firstShowing)
                 .arg(m_rounds.flows - MemoryBaselineRound);
    m_out.flush();
    return measureLoad() && measureFirstShowing() && measureFlows();
}

bool Benchmark::measureLoad()
{
    Samples loads;
    Samples floors;
    for (int round = -m_rounds.warmUp; round < m_rounds.load; ++round) {
        QElapsedTimer clock;
        clock.start();
        BareForms::buildAndDeleteAll();
        const qint64 floor = clock.nsecsElapsed();
        qint64 load = 0;
        if (!timeLoad(&load)) {
            return fail(QStringLiteral("the plug-in cannot be hosted: %1").arg(m_host.problem()));
        }
        if (round >= 0) {
            floors.add(floor);
            loads.add(load);
        }
    }
    printRatio(QStringLiteral("plug-in load"), loads, floors, 1.15,
               QStringLiteral("the five forms built on bare dialogs and deleted"));
    if (m_host.isLibraryMapped()) {
        m_out << QStringLiteral(
            "  note: the library stays mapped after unloading, so its loads were cheaper\n");
    }
    return true;
}

// Load, _getPlugin, the three interfaces, startup() and its answer, release() and unload.
bool Benchmark::timeLoad(qint64* elapsed)
{
    QElapsedTimer clock;
    clock.start();
    const bool hosted = m_host.loadLibrary() && m_host.create();
    if (hosted) {
        m_host.startup();
        m_host.release();
    }
    const bool unloaded = m_host.unloadLibrary();
    *elapsed = clock.nsecsElapsed();
    return hosted && unloaded;
}

bool Benchmark::measureFirstShowing()
{
    if (!m_host.loadLibrary()) {
        return fail(m_host.problem());
    }
    m_driver.clear();
    Samples showings;
    Samples floors;
    for (int round = -m_rounds.warmUp; round < m_rounds.firstShowing; ++round) {
        const auto bare = BareForms::loginDialog();
        const qint64 floor = timeFirstShowing([&bare] { bare->exec(); });
        if (!m_host.create()) {
            return fail(m_host.problem());
        }
        m_host.startup();
        const qint64 showing =
            timeFirstShowing([this] { m_host.accountView()->registerComputerMenuItemSelected(); });
        m_host.release();
        flushDeferredDeletions();
        if (round >= 0) {
            floors.add(floor);
            showings.add(showing);
        }
    }
    printRatio(QStringLiteral("first showing"), showings, floors, 1.10,
               QStringLiteral("a bare dialog with the login form, from exec() to its first paint"));
    return m_host.unloadLibrary() || fail(m_host.problem());
}

// From `show` to the end of the login dialog's first paint; the dialog is closed right after.
qint64 Benchmark::timeFirstShowing(const std::function<void()>& show)
{
    QElapsedTimer clock;
    qint64 elapsed = 0;
    m_driver.timeFirstPaint(Login, clock, &elapsed, [](QDialog* dialog) { dialog->reject(); });
    clock.start();
    show();
    return elapsed;
}

bool Benchmark::measureFlows()
{
    if (!m_host.loadLibrary() || !m_host.create()) {
        return fail(m_host.problem());
    }
    m_host.startup();
    const auto login = BareForms::loginDialog();
    const auto deregister = BareForms::deregisterDialog();
    Samples rounds;
    Samples floors;
    qint64 baselineResident = 0;
    qint64 baselineHeap = 0;
    for (int round = 1; round <= m_rounds.flows; ++round) {
        const qint64 floor = timeBareRound(*login, *deregister);
        qint64 elapsed = 0;
        if (!timeRound(&elapsed)) {
            return fail(QStringLiteral("round %1 did not register and deregister").arg(round));
        }
        if (round > MemoryBaselineRound) {
            floors.add(floor);
            rounds.add(elapsed);
        }
        if (round == MemoryBaselineRound) {
            flushDeferredDeletions();
            baselineResident = ProcessMemory::residentBytes();
            baselineHeap = ProcessMemory::heapInUseBytes();
        }
    }
    printRatio(QStringLiteral("register and deregister round"), rounds, floors, 0,
               QStringLiteral("bare dialogs with the login and deregister forms, each shown and accepted"));
    printMemory(MemoryBaselineRound, baselineResident, baselineHeap);
    flushDeferredDeletions();
    const qint64 resident = ProcessMemory::residentBytes();
    const qint64 heap = ProcessMemory::heapInUseBytes();
    printMemory(m_rounds.flows, resident, heap);
    m_out << QStringLiteral("%1 %2   heap %3 (target: under 1.00 MiB)\n")
                 .arg(QStringLiteral("growth from round %1 to %2")
                          .arg(MemoryBaselineRound)
                          .arg(m_rounds.flows)
                          .leftJustified(32),
                      mebibytes(resident - baselineResident).rightJustified(10),
                      mebibytes(heap - baselineHeap));
    m_host.release();
    return m_host.unloadLibrary() || fail(m_host.problem());
}

bool Benchmark::timeRound(qint64* elapsed)
{
    driveFlows(false);
    m_host.answerRegistrationAndDeregistration(Email);
    m_flowStuck = false;
    QElapsedTimer clock;
    clock.start();
    m_host.accountView()->registerComputerMenuItemSelected();
    m_host.accountView()->deregisterComputerMenuItemSelected();
    *elapsed = clock.nsecsElapsed();
    const QStringList calls = m_host.takeCalls();
    return !m_flowStuck && calls.contains(QStringLiteral("registerDesktop(false)")) &&
           calls.contains(QStringLiteral("deregisterDesktop"));
}

qint64 Benchmark::timeBareRound(QDialog& login, QDialog& deregister)
{
    driveFlows(true);
    QElapsedTimer clock;
    clock.start();
    login.exec();
    deregister.exec();
    return clock.nsecsElapsed();
}

// The user types and submits at once. The plug-in's dialog closes inside the click, as every answer comes
// inside its call; one still open means the flow is stuck, and it is closed so the benchmark can report it.
void Benchmark::driveFlows(bool bare)
{
    const auto submit = [this, bare](const char* button) {
        return [this, bare, button](QDialog* dialog) {
            click(dialog, button);
            if (dialog->isVisible()) {
                m_flowStuck = m_flowStuck || !bare;
                dialog->accept();
            }
        };
    };
    const auto logIn = submit("LoginButton");
    const auto deregister = submit("DeregisterButton");
    m_driver.onShown(Login, [logIn](QDialog* dialog) {
        setText(dialog, "EmailInput", QString::fromStdString(Email));
        setText(dialog, "PasswordInput", QStringLiteral("benchmark-password"));
        logIn(dialog);
    });
    m_driver.onShown(Deregister, [deregister](QDialog* dialog) {
        setText(dialog, "PasswordInput", QStringLiteral("benchmark-password"));
        deregister(dialog);
    });
}

void Benchmark::printRatio(const QString& figure, const Samples& measured, const Samples& floor,
                           double target, const QString& floorMeaning)
{
    const double ratio = static_cast<double>(measured.median()) / static_cast<double>(floor.median());
    const QString targetText =
        target > 0 ? QStringLiteral("target <= %1").arg(target, 0, 'f', 2) : QStringLiteral("no target");
    m_out << QStringLiteral("%1 %2   floor %3   ratio %4 (%5)\n")
                 .arg(figure.leftJustified(32), milliseconds(measured.median()).rightJustified(10),
                      milliseconds(floor.median()).rightJustified(10))
                 .arg(ratio, 0, 'f', 3)
                 .arg(targetText)
          << QStringLiteral("  floor: %1\n").arg(floorMeaning);
    m_out.flush();
}

void Benchmark::printMemory(int rounds, qint64 resident, qint64 heap)
{
    m_out << QStringLiteral("%1 %2   heap in use %3\n")
                 .arg(QStringLiteral("memory after %1 rounds").arg(rounds).leftJustified(32),
                      mebibytes(resident).rightJustified(10), mebibytes(heap));
    m_out.flush();
}

bool Benchmark::fail(const QString& problem)
{
    m_out.flush();
    std::fprintf(stderr, "kesh-benchmark: %s\n", qPrintable(problem));
    return false;
}
