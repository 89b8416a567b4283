/*
 * Keeps a model of what the account view plug-in owes its host and compares it with what happens.
 * Signals, a dialog's Hide event and the test's own notices record that a status query is due, and
 * takeNewCalls() reads the call list of the fake services to settle those debts. violation() then
 * weighs the reference count, the menu items and the unpaid queries. Handlers read new calls
 * before they change the model, so that a call is judged by the state it was made in.
 */
#include "FlowInvariants.h"

#include "FakeTrovaServices.h"
#include "KeshAccountViewPlugin.h"
#include "TestPluginContext.h"

#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QThread>

#include <utility>

namespace KeshTest {
namespace {

// Compared with a whole entry of the call list, while registrations are recognized by the start of
// theirs.
const QString statusQuery = QStringLiteral("queryDeviceStatus");

} // namespace

FlowInvariants::FlowInvariants(const TestPluginContext& context, FakeTrovaServices* services,
                               const QAction* registerItem, const QAction* deregisterItem)
    : context(context)
    , services(services)
    , registerItem(registerItem)
    , deregisterItem(deregisterItem)
{
    // By signature with the automatic type, as the plug-in connects: an answer reaches this model in the same
    // event as the plug-in, whatever thread it came from.
    connect(services, SIGNAL(queryDeviceStatusComplete(const std::string&, bool)), this,
            SLOT(statusAnswered(const std::string&, bool)));
    // The plug-in's services run on the thread that emits; that thread waits for nothing of this model, and
    // the test's own thread is blocked until the emission is over.
    connect(services, SIGNAL(registerDesktopComplete()), this, SLOT(registrationEmitted()),
            Qt::DirectConnection);
    // The second slot for the same signal. On this thread slots run in the order they were
    // connected, so registrationEmitted() has left its note before registrationCompleted() looks
    // for it.
    connect(services, SIGNAL(registerDesktopComplete()), this, SLOT(registrationCompleted()));
    connect(services,
            SIGNAL(serviceCallComplete(TrovaServicesInterface::TrovaServiceType,
                                       TrovaServicesInterface::TrovaServicesError, std::string, int)),
            this,
            SLOT(failureReported(TrovaServicesInterface::TrovaServiceType,
                                 TrovaServicesInterface::TrovaServicesError, std::string, int)));
}

void FlowInvariants::watch(OrbelPlayerX::KeshAccountViewPlugin* watched, QDialog* flipLimitDialog,
                           QDialog* deregisterDialog)
{
    // The checks in violation() use this pointer, so watch() has to come first.
    plugin = watched;
    connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasAccepted, this,
            &FlowInvariants::playerAccepted);
    connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasCanceled, this,
            &FlowInvariants::playerCanceled);
    flipLimitDialog->installEventFilter(this);
    connect(deregisterDialog, &QDialog::accepted, this, &FlowInvariants::deregistrationAccepted);
}

void FlowInvariants::startupCalled()
{
    // The newest status query is startup()'s own, so it settles no debt of a flow.
    takeNewCalls(true);
}

void FlowInvariants::registerSelected()
{
    takeNewCalls();
    registerFlowUnanswered = true;
}

void FlowInvariants::registerReturned()
{
    if (registerFlowUnanswered) {
        breakRule(QStringLiteral("the register flow returned without telling the player how it ended"));
    }
}

void FlowInvariants::deregisterSelected()
{
    takeNewCalls();
    // Set only after older calls are read; otherwise a stray query from before the flow would pass
    // for the one it owes.
    deregisterQueryDue = true;
}

void FlowInvariants::deregisterReturned()
{
    takeNewCalls();
    if (deregisterQueryDue) {
        breakRule(QStringLiteral("the deregister flow returned without asking for the device status"));
    }
}

bool FlowInvariants::pluginDeleted() const
{
    return context.notifications.contains({QStringLiteral("deleted"), static_cast<Ulvo::Plugin*>(plugin)});
}

QString FlowInvariants::violation(int dialogLoops)
{
    // Comes before everything that uses the plug-in, because the pointer is no longer valid once
    // it is deleted.
    if (pluginDeleted()) {
        breakRule(QStringLiteral("the plug-in deleted itself while the host held its reference"));
        return firstBroken;
    }
    takeNewCalls();
    // A confirmed flip whose registration is refused inside the call opens its next dialog while the first
    // one's hold still runs: a loop may be held more than once.
    const int references = static_cast<Ulvo::Plugin*>(plugin)->referenceCount();
    // One reference belongs to the host and one to each unanswered query; the rest are held by
    // dialogs. Four references with two queries leave one, which is right for one running dialog
    // and a breach for none.
    const int held = references - 1 - outstanding;
    if (held < dialogLoops || (dialogLoops == 0 && held != 0)) {
        breakRule(
            QStringLiteral("reference count %1 with %2 status queries outstanding and %3 dialogs running")
                .arg(references)
                .arg(outstanding)
                .arg(dialogLoops));
    }
    // Equal visibility means both or neither. Before the first successful status the menu is not
    // judged.
    if (statusArrived && registerItem->isVisible() == deregisterItem->isVisible()) {
        breakRule(QStringLiteral("the menu shows %1 of its register and deregister items after a status")
                      .arg(registerItem->isVisible() ? "both" : "neither"));
    }
    if (registrationQueriesDue > 0) {
        breakRule(
            QStringLiteral("the register flow's ending registration did not ask for the device status"));
    }
    if (lateDeregistrationQueriesDue > 0) {
        breakRule(QStringLiteral(
            "a deregistration that completed after its flow ended did not ask for the device status"));
    }
    return firstBroken;
}

void FlowInvariants::statusAnswered(const std::string&, bool)
{
    statusArrived = true;
    statusAnswerArrived();
}

void FlowInvariants::registrationEmitted()
{
    takeNewCalls();
    // An emission on this thread is delivered before it returns and can overtake queued ones from
    // other threads, so it has a slot of its own and the others wait in order.
    if (QThread::currentThread() == thread()) {
        registrationEmittedHereAwaited = registrationAwaited;
    } else {
        registrationsEmittedElsewhereAwaited.enqueue(registrationAwaited);
    }
}

void FlowInvariants::registrationCompleted()
{
    takeNewCalls();
    // Taking the value empties the slot, so the next delivery from another thread turns to the
    // queue, which got its entry before the delivery was posted.
    const bool awaitedAtEmission = registrationEmittedHereAwaited
                                       ? *std::exchange(registrationEmittedHereAwaited, std::nullopt)
                                       : registrationsEmittedElsewhereAwaited.dequeue();
    // Needs both. A completion sent while nothing was awaited must not count for a registration
    // started before it was delivered, and one that a failure has meanwhile ended owes no query.
    if (awaitedAtEmission && registrationAwaited) {
        registrationAwaited = false;
        ++registrationQueriesDue;
    }
}

// The deregister presenter accepts its dialog exactly when it deregistered (or found nothing to deregister),
// whether or not the flow has ended; while the flow has not, its own status query follows.
void FlowInvariants::deregistrationAccepted()
{
    takeNewCalls();
    // While the flow still owes its own query, that one covers the deregistration; only afterwards
    // is an extra one due.
    if (!deregisterQueryDue) {
        ++lateDeregistrationQueriesDue;
    }
}

void FlowInvariants::failureReported(TrovaServicesInterface::TrovaServiceType serviceType,
                                     TrovaServicesInterface::TrovaServicesError, std::string, int)
{
    takeNewCalls();
    // A failed query is answered too and gives up its reference, but it does not set
    // statusArrived, so it does not start the menu check.
    if (serviceType == TrovaServicesInterface::QueryDeviceStatus) {
        statusAnswerArrived();
    } else if (serviceType == TrovaServicesInterface::RegisterDesktop) {
        registrationAwaited = false;
    }
}

bool FlowInvariants::eventFilter(QObject*, QEvent* event)
{
    // Hiding the flip limit dialog counts as the end of a register flow, which owes one status
    // query.
    if (event->type() == QEvent::Hide) {
        takeNewCalls();
        ++registrationQueriesDue;
    }
    return false;
}

void FlowInvariants::statusAnswerArrived()
{
    takeNewCalls();
    // Stops at zero, since a negative count would make violation() see more held references than
    // there are.
    if (outstanding > 0) {
        --outstanding;
    }
}

void FlowInvariants::playerAccepted()
{
    // The query has to be the latest call at the moment the signal is heard; one made afterwards
    // comes too late.
    const QStringList calls = services->calls();
    if (calls.isEmpty() || calls.last() != statusQuery) {
        breakRule(QStringLiteral("the player heard userHasAccepted() before the status query it causes"));
    }
    registerFlowAnswered("userHasAccepted()");
}

void FlowInvariants::playerCanceled()
{
    registerFlowAnswered("userHasCanceled()");
}

void FlowInvariants::registerFlowAnswered(const char* signal)
{
    takeNewCalls();
    // One selection allows one answer. A second signal, or one without a selection, finds the flag
    // cleared and breaks the rule.
    if (!registerFlowUnanswered) {
        breakRule(QStringLiteral("%1 with no register flow left to answer").arg(QLatin1String(signal)));
    }
    registerFlowUnanswered = false;
}

void FlowInvariants::takeNewCalls(bool lastClaimed)
{
    const QStringList calls = services->calls();
    for (; callsSeen < calls.size(); ++callsSeen) {
        const QString& call = calls.at(callsSeen);
        if (call.startsWith(QLatin1String("registerDesktop("))) {
            registrationAwaited = true;
        }
        if (call != statusQuery) {
            continue;
        }
        ++outstanding;
        // The claimed query is outstanding like the others but skips the debts below.
        if (lastClaimed && callsSeen == calls.size() - 1) {
            continue;
        }
        // Each query settles one debt in a fixed order. With one registration query and the
        // deregister flow's query due, the first call pays the former, the second the latter, and
        // a third breaks the rule.
        if (registrationQueriesDue > 0) {
            --registrationQueriesDue;
        } else if (lateDeregistrationQueriesDue > 0) {
            --lateDeregistrationQueriesDue;
        } else if (deregisterQueryDue) {
            deregisterQueryDue = false;
        } else {
            breakRule(QStringLiteral("a status query that no ending flow and no startup() asked for"));
        }
    }
}

void FlowInvariants::breakRule(const QString& rule)
{
    // Later breaches are often consequences of the first, so only that one is kept.
    if (firstBroken.isEmpty()) {
        firstBroken = rule;
    }
}

} // namespace KeshTest
