/*
 * Builds one timeline by pulling in the service calls not yet seen before every append and every
 * read, so calls and signals keep their true order.
 */
#include "FlowLog.h"

#include "FakeTrovaServices.h"

namespace KeshTest {

FlowLog::FlowLog(FakeTrovaServices* services)
    : services(services)
    , callsSeen(services->calls().size())
{}

QStringList FlowLog::events()
{
    takeNewCalls();
    return timeline;
}

int FlowLog::count(const QString& event)
{
    return events().count(event);
}

void FlowLog::append(const QString& event)
{
    // Calls made before this event must be listed before it.
    takeNewCalls();
    timeline.append(event);
}

void FlowLog::takeNewCalls()
{
    const QStringList calls = services->calls();
    timeline.append(calls.mid(callsSeen));
    callsSeen = calls.size();
}

} // namespace KeshTest
