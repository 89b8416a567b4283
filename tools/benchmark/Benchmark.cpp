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

namespace {

const int UnpaintedTimeoutMs = 10000;
const std::string Email = "jane@example.com";
const QString Login = QStringLiteral("AccountLogin");
const QString Deregister = QStringLiteral("DeregisterComputer");

void flushDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<Samples> samplesOf(int rounds)
{
    return std::vector<Samples>(Benchmark::Parts, Samples(rounds));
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

Benchmark::Benchmark(const Rounds& rounds, const Meter& meter)
    : m_rounds(rounds)
    , m_meter(meter)
    , m_formsLibrary(QStringLiteral(KESH_BARE_FORMS_LIBRARY_PATH), "buildAndDeleteForms")
{}

bool Benchmark::run()
{
    return measureLoad() && measureFirstShowing() && measureFlows();
}

bool Benchmark::measureLoad()
{
    std::vector<Samples> samples = samplesOf(m_rounds.load);
    for (int round = -m_rounds.warmUp; round < m_rounds.load; ++round) {
        PerPart readings;
        if (!readLoadRound(&readings)) {
            return fail(QStringLiteral("a library cannot be hosted: %1%2")
                            .arg(m_host.problem(), m_formsLibrary.problem()));
        }
        // A player's event loop runs between loads; without it the toolkit's list of posted events only
        // grows, and every deletion searches it.
        QCoreApplication::sendPostedEvents();
        for (int part = FormsLibrary; round >= 0 && part <= PluginObjectDeletedAtOnce; ++part) {
            samples[part].add(readings[part]);
        }
    }
    keepMedians(samples, {FormsLibrary, PluginLoad, FormsLibraryAlone, PluginLibraryAlone, Forms,
                          PluginObject, PluginFirstObject, FormsDeletedAtOnce, PluginObjectDeletedAtOnce});
    return true;
}

// One of each part; a library that cannot be loaded or used ends the round. The objects are measured on a
// library that has hosted one object since it was loaded, as the floor's code has run before too.
bool Benchmark::readLoadRound(PerPart* readings)
{
    PerPart& reading = *readings;
    return read([this] { return m_formsLibrary.load() && useFormsLibrary() && m_formsLibrary.unload(); },
                &reading[FormsLibrary]) &&
           read([this] { return m_host.loadLibrary() && hostObject(true) && m_host.unloadLibrary(); },
                &reading[PluginLoad]) &&
           read([this] { return m_formsLibrary.load() && m_formsLibrary.unload(); },
                &reading[FormsLibraryAlone]) &&
           read([this] { return m_host.loadLibrary() && m_host.unloadLibrary(); },
                &reading[PluginLibraryAlone]) &&
           read([] { return BareForms::buildAll(), QCoreApplication::sendPostedEvents(), true; },
                &reading[Forms]) &&
           read([] { return BareForms::buildAll(), true; }, &reading[FormsDeletedAtOnce]) &&
           m_host.loadLibrary() && read([this] { return hostObject(true); }, &reading[PluginFirstObject]) &&
           read([this] { return hostObject(true); }, &reading[PluginObject]) &&
           read([this] { return hostObject(false); }, &reading[PluginObjectDeletedAtOnce]) &&
           m_host.unloadLibrary();
}

bool Benchmark::useFormsLibrary()
{
    m_formsLibrary.entry<void (*)()>()();
    return true;
}

// _getPlugin, the three interfaces, startup() and its answer, release() and the deletions it leaves. As a
// player runs, its event loop turns between _getPlugin and release(), and the widgets' start-up events are
// handled before the dialogs are deleted, rather than piling up. The turn handles the posted events only: a
// timer's turn to fire would depend on the machine's speed, and the instruction counts would not repeat.
bool Benchmark::hostObject(bool asPlayer)
{
    if (!m_host.create()) {
        return false;
    }
    m_host.startup();
    if (asPlayer) {
        QCoreApplication::sendPostedEvents();
    }
    m_host.release();
    flushDeferredDeletions();
    return true;
}

bool Benchmark::read(const std::function<bool()>& work, qint64* reading)
{
    m_meter.start();
    const bool done = work();
    *reading = m_meter.reading();
    return done;
}

bool Benchmark::measureFirstShowing()
{
    if (!m_host.loadLibrary()) {
        return fail(m_host.problem());
    }
    m_driver.clear();
    std::vector<Samples> samples = samplesOf(m_rounds.firstShowing);
    for (int round = -m_rounds.warmUp; round < m_rounds.firstShowing; ++round) {
        const auto bare = BareForms::buildAll();
        const qint64 floor = readFirstShowing([&bare] { bare[BareForms::Login]->exec(); });
        if (!m_host.create()) {
            return fail(m_host.problem());
        }
        m_host.startup();
        const qint64 showing =
            readFirstShowing([this] { m_host.accountView()->registerComputerMenuItemSelected(); });
        m_host.release();
        flushDeferredDeletions();
        if (floor < 0 || showing < 0) {
            return fail(QStringLiteral("a login dialog was shown but never painted"));
        }
        if (round >= 0) {
            samples[BareFirstShowing].add(floor);
            samples[FirstShowing].add(showing);
        }
    }
    keepMedians(samples, {BareFirstShowing, FirstShowing});
    return m_host.unloadLibrary() || fail(m_host.problem());
}

// From `show` to the end of the login dialog's first paint, after which the dialog is closed; -1 when it is
// not painted within seconds and had to be closed unpainted.
qint64 Benchmark::readFirstShowing(const std::function<void()>& show)
{
    qint64 reading = -1;
    m_driver.readAtFirstPaint(Login, m_meter, &reading, [](QDialog* dialog) { dialog->reject(); });
    QTimer unpainted;
    unpainted.setSingleShot(true);
    QObject::connect(&unpainted, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    // Under callgrind the program runs some fifty times slower.
    unpainted.start(m_meter.unit() == Meter::Instructions ? 50 * UnpaintedTimeoutMs : UnpaintedTimeoutMs);
    m_meter.start();
    show();
    return reading;
}

bool Benchmark::measureFlows()
{
    if (!m_host.loadLibrary() || !m_host.create()) {
        return fail(m_host.problem());
    }
    m_host.startup();
    const auto bare = BareForms::buildAll();
    std::vector<Samples> samples = samplesOf(m_rounds.flows);
    for (int round = 1; round <= m_rounds.flows; ++round) {
        const qint64 floor = readBareRound(*bare[BareForms::Login], *bare[BareForms::Deregister]);
        qint64 reading = 0;
        if (!readRound(&reading)) {
            return fail(QStringLiteral("round %1 did not register and deregister").arg(round));
        }
        if (round > MemoryBaselineRound) {
            samples[BareRound].add(floor);
            samples[Round].add(reading);
        }
        if (round == MemoryBaselineRound) {
            flushDeferredDeletions();
            m_memory.baselineRound = round;
            m_memory.baselineResident = ProcessMemory::residentBytes();
            m_memory.baselineHeap = ProcessMemory::heapInUseBytes();
        }
    }
    keepMedians(samples, {BareRound, Round});
    flushDeferredDeletions();
    m_memory.rounds = m_rounds.flows;
    m_memory.resident = ProcessMemory::residentBytes();
    m_memory.heap = ProcessMemory::heapInUseBytes();
    m_host.release();
    return m_host.unloadLibrary() || fail(m_host.problem());
}

bool Benchmark::readRound(qint64* reading)
{
    driveFlows(false);
    m_host.answerRegistrationAndDeregistration(Email);
    m_flowStuck = false;
    m_meter.start();
    m_host.accountView()->registerComputerMenuItemSelected();
    m_host.accountView()->deregisterComputerMenuItemSelected();
    *reading = m_meter.reading();
    const QStringList calls = m_host.takeCalls();
    return !m_flowStuck && calls.contains(QStringLiteral("registerDesktop(false)")) &&
           calls.contains(QStringLiteral("deregisterDesktop"));
}

// The user types into empty fields, as into the plug-in's dialogs, which empty theirs at every showing; the
// bare dialogs' fields are emptied before the round, and typing costs the same in both.
qint64 Benchmark::readBareRound(QDialog& login, QDialog& deregister)
{
    driveFlows(true);
    for (QDialog* dialog : {&login, &deregister}) {
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            field->clear();
        }
    }
    m_meter.start();
    login.exec();
    deregister.exec();
    return m_meter.reading();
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

void Benchmark::keepMedians(const std::vector<Samples>& samples, std::initializer_list<Part> parts)
{
    for (const Part part : parts) {
        m_medians[part] = samples[part].median();
    }
}

bool Benchmark::fail(const QString& problem)
{
    std::fflush(stdout);
    std::fprintf(stderr, "kesh-benchmark: %s\n", qPrintable(problem));
    return false;
}
