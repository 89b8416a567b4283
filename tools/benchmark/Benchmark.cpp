#include "Benchmark.h"

#include "AccountViewInterface.h"
#include "BareForms.h"
#include "ProcessMemory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

const int MemoryBaselineRound = 10;
const int UnpaintedTimeoutMs = 10000;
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

Benchmark::Benchmark(const Rounds& rounds, Stopwatch::Clock clock)
    : m_rounds(rounds)
    , m_clock(clock)
    , m_formsLibrary(QStringLiteral(KESH_BARE_FORMS_LIBRARY_PATH), "buildAndDeleteForms")
    , m_out(stdout)
{}

bool Benchmark::run()
{
    m_out << QStringLiteral("kesh-benchmark: Qt %1 on the %2 platform, %3; medians of %4 load, %5 "
                            "first-showing and %6 flow rounds after warming up\n")
                 .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName(),
                      m_clock == Stopwatch::Wall ? QStringLiteral("wall-clock time")
                                                 : QStringLiteral("the thread's processor time"))
                 .arg(m_rounds.load)
                 .arg(m_rounds.firstShowing)
                 .arg(m_rounds.flows - MemoryBaselineRound);
    m_out.flush();
    return measureLoad() && measureFirstShowing() && measureFlows();
}

bool Benchmark::measureLoad()
{
    std::vector<Samples> samples;
    for (int part = 0; part < LoadParts; ++part) {
        samples.emplace_back(m_rounds.load);
    }
    for (int round = -m_rounds.warmUp; round < m_rounds.load; ++round) {
        LoadRound elapsed;
        if (!timeLoadRound(&elapsed)) {
            return fail(QStringLiteral("a library cannot be hosted: %1%2")
                            .arg(m_host.problem(), m_formsLibrary.problem()));
        }
        // A player's event loop runs between loads; without it the toolkit's list of posted events only
        // grows, and every deletion searches it.
        QCoreApplication::sendPostedEvents();
        for (int part = 0; round >= 0 && part < LoadParts; ++part) {
            samples[part].add(elapsed[part]);
        }
    }
    printRatio(QStringLiteral("plug-in load"), samples[PluginLoad], samples[FormsLibrary], 1.10,
               QStringLiteral("the five forms in a library of their own, loaded, built, deleted and "
                              "unloaded the same way"));
    m_out << QStringLiteral("  apart: the loader's work, loading and unloading alone: the plug-in's library "
                            "%1, the forms library %2\n")
                 .arg(milliseconds(samples[PluginLibraryAlone].median()),
                      milliseconds(samples[FormsLibraryAlone].median()));
    printRatio(QStringLiteral("plug-in object's life"), samples[PluginObject], samples[Forms], 1.05,
               QStringLiteral("the five forms built on bare dialogs and deleted"));
    m_out << QStringLiteral("  measured on a library that has hosted one object since it was loaded, as the "
                            "floor's code has run before; the first object after a load took %1\n")
                 .arg(milliseconds(samples[PluginFirstObject].median()));
    if (m_host.isLibraryMapped() || m_formsLibrary.isMapped()) {
        m_out << QStringLiteral(
            "  note: a library stays mapped after unloading, so its loads were cheaper\n");
    }
    return true;
}

// One of each part; a library that cannot be loaded or used ends the round.
bool Benchmark::timeLoadRound(LoadRound* elapsed)
{
    LoadRound& time = *elapsed;
    return timed([] { return BareForms::buildAll(), true; }, &time[Forms]) &&
           timed([this] { return m_formsLibrary.load() && useFormsLibrary() && m_formsLibrary.unload(); },
                 &time[FormsLibrary]) &&
           timed([this] { return m_host.loadLibrary() && hostObject() && m_host.unloadLibrary(); },
                 &time[PluginLoad]) &&
           timed([this] { return m_formsLibrary.load() && m_formsLibrary.unload(); },
                 &time[FormsLibraryAlone]) &&
           timed([this] { return m_host.loadLibrary() && m_host.unloadLibrary(); },
                 &time[PluginLibraryAlone]) &&
           m_host.loadLibrary() && timed([this] { return hostObject(); }, &time[PluginFirstObject]) &&
           timed([this] { return hostObject(); }, &time[PluginObject]) && m_host.unloadLibrary();
}

bool Benchmark::useFormsLibrary()
{
    m_formsLibrary.entry<void (*)()>()();
    return true;
}

// _getPlugin, the three interfaces, startup() and its answer, release() and the deletions it leaves.
bool Benchmark::hostObject()
{
    if (!m_host.create()) {
        return false;
    }
    m_host.startup();
    m_host.release();
    flushDeferredDeletions();
    return true;
}

bool Benchmark::timed(const std::function<bool()>& work, qint64* elapsed)
{
    Stopwatch clock(m_clock);
    clock.start();
    const bool done = work();
    *elapsed = clock.nsecsElapsed();
    return done;
}

bool Benchmark::measureFirstShowing()
{
    if (!m_host.loadLibrary()) {
        return fail(m_host.problem());
    }
    m_driver.clear();
    Samples showings(m_rounds.firstShowing);
    Samples floors(m_rounds.firstShowing);
    for (int round = -m_rounds.warmUp; round < m_rounds.firstShowing; ++round) {
        const auto bare = BareForms::buildAll();
        const qint64 floor = timeFirstShowing([&bare] { bare[BareForms::Login]->exec(); });
        if (!m_host.create()) {
            return fail(m_host.problem());
        }
        m_host.startup();
        const qint64 showing =
            timeFirstShowing([this] { m_host.accountView()->registerComputerMenuItemSelected(); });
        m_host.release();
        flushDeferredDeletions();
        if (floor < 0 || showing < 0) {
            return fail(QStringLiteral("a login dialog was shown but never painted"));
        }
        if (round >= 0) {
            floors.add(floor);
            showings.add(showing);
        }
    }
    printRatio(
        QStringLiteral("first showing"), showings, floors, 1.05,
        QStringLiteral("the login form on a bare dialog, built with the other four, from exec() to its "
                       "first paint"));
    return m_host.unloadLibrary() || fail(m_host.problem());
}

// From `show` to the end of the login dialog's first paint, after which the dialog is closed; -1 when it is
// not painted within seconds and had to be closed unpainted.
qint64 Benchmark::timeFirstShowing(const std::function<void()>& show)
{
    Stopwatch clock(m_clock);
    qint64 elapsed = -1;
    m_driver.timeFirstPaint(Login, clock, &elapsed, [](QDialog* dialog) { dialog->reject(); });
    QTimer unpainted;
    unpainted.setSingleShot(true);
    QObject::connect(&unpainted, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    unpainted.start(UnpaintedTimeoutMs);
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
    const auto bare = BareForms::buildAll();
    Samples rounds(m_rounds.flows);
    Samples floors(m_rounds.flows);
    qint64 baselineResident = 0;
    qint64 baselineHeap = 0;
    for (int round = 1; round <= m_rounds.flows; ++round) {
        const qint64 floor = timeBareRound(*bare[BareForms::Login], *bare[BareForms::Deregister]);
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
    Stopwatch clock(m_clock);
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
    Stopwatch clock(m_clock);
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
