#include "FlowInvariants.h"

#include "FakeTrovaServices.h"
#include "KeshAccountViewPlugin.h"
#include "TestPluginContext.h"

#include <QAction>

namespace KeshTest {
namespace {

const QString statusQuery = QStringLiteral("queryDeviceStatus");

} // namespace

FlowInvariants::FlowInvariants(OrbelPlayerX::KeshAccountViewPlugin* plugin, const TestPluginContext& context,
                               FakeTrovaServices* services, const QAction* registerItem,
                               const QAction* deregisterItem)
    : plugin(plugin)
    , context(context)
    , services(services)
    , registerItem(registerItem)
    , deregisterItem(deregisterItem)
{
    // Connected after the plug-in, by signature with the automatic type: an answer reaches this model right
    // after the plug-in, in the same event, whatever thread it came from.
    connect(services, SIGNAL(queryDeviceStatusComplete(const std::string&, bool)), this,
            SLOT(statusAnswered(const std::string&, bool)));
    connect(services,
            SIGNAL(serviceCallComplete(TrovaServicesInterface::TrovaServiceType,
                                       TrovaServicesInterface::TrovaServicesError, std::string, int)),
            this,
            SLOT(failureReported(TrovaServicesInterface::TrovaServiceType,
                                 TrovaServicesInterface::TrovaServicesError, std::string, int)));
    connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasAccepted, this,
            &FlowInvariants::playerAccepted);
    connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasCanceled, this,
            &FlowInvariants::playerCanceled);
}

void FlowInvariants::startupCalled()
{
    takeNewCalls(true);
}

void FlowInvariants::registerSelected()
{
    takeNewCalls();
    acceptanceHeard = false;
    cancelHeard = false;
    reportsBeforeFlow = registerReports;
}

void FlowInvariants::registerReturned()
{
    if (registerReports == reportsBeforeFlow) {
        breakRule(QStringLiteral("the register flow returned without telling the player how it ended"));
    }
}

void FlowInvariants::deregisterSelected()
{
    takeNewCalls();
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

QString FlowInvariants::violation()
{
    if (pluginDeleted()) {
        breakRule(QStringLiteral("the plug-in deleted itself while the host held its reference"));
        return firstBroken;
    }
    takeNewCalls();
    const int references = static_cast<Ulvo::Plugin*>(plugin)->referenceCount();
    if (references != 1 + outstanding) {
        breakRule(QStringLiteral("reference count %1 with %2 status queries outstanding")
                      .arg(references)
                      .arg(outstanding));
    }
    if (statusArrived && registerItem->isVisible() == deregisterItem->isVisible()) {
        breakRule(QStringLiteral("the menu shows %1 of its register and deregister items after a status")
                      .arg(registerItem->isVisible() ? "both" : "neither"));
    }
    return firstBroken;
}

void FlowInvariants::statusAnswered(const std::string&, bool)
{
    statusArrived = true;
    statusAnswerArrived();
}

void FlowInvariants::failureReported(TrovaServicesInterface::TrovaServiceType serviceType,
                                     TrovaServicesInterface::TrovaServicesError, std::string, int)
{
    if (serviceType == TrovaServicesInterface::QueryDeviceStatus) {
        statusAnswerArrived();
    }
}

void FlowInvariants::statusAnswerArrived()
{
    takeNewCalls();
    if (outstanding > 0) {
        --outstanding;
    }
}

void FlowInvariants::playerAccepted()
{
    const QStringList calls = services->calls();
    if (calls.isEmpty() || calls.last() != statusQuery) {
        breakRule(QStringLiteral("the player heard userHasAccepted() before the status query it causes"));
    }
    takeNewCalls(true);
    if (acceptanceHeard) {
        breakRule(QStringLiteral("userHasAccepted() with no register flow left to report it"));
    }
    acceptanceHeard = true;
    ++registerReports;
}

void FlowInvariants::playerCanceled()
{
    if (cancelHeard) {
        breakRule(QStringLiteral("userHasCanceled() with no register flow left to report it"));
    }
    cancelHeard = true;
    ++registerReports;
}

void FlowInvariants::takeNewCalls(bool lastClaimed)
{
    const QStringList calls = services->calls();
    for (; callsSeen < calls.size(); ++callsSeen) {
        if (calls.at(callsSeen) != statusQuery) {
            continue;
        }
        ++outstanding;
        if (lastClaimed && callsSeen == calls.size() - 1) {
            continue;
        }
        if (!deregisterQueryDue) {
            breakRule(QStringLiteral("a status query that no ending flow and no startup() asked for"));
        }
        deregisterQueryDue = false;
    }
}

void FlowInvariants::breakRule(const QString& rule)
{
    if (firstBroken.isEmpty()) {
        firstBroken = rule;
    }
}

} // namespace KeshTest
