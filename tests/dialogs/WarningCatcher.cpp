/*
 * Puts itself in front of the current message handler for its lifetime, keeping the text of
 * warnings and passing every message on.
 */
#include "WarningCatcher.h"

namespace KeshDialogTest {
namespace {

WarningCatcher* active = nullptr;

} // namespace

WarningCatcher::WarningCatcher()
{
    // Set before the handler is installed, because the static handle reaches its object through
    // this pointer; the destructor goes in reverse order for the same reason.
    active = this;
    previous = qInstallMessageHandler(&WarningCatcher::handle);
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(previous);
    active = nullptr;
}

void WarningCatcher::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg) {
        active->caught << message;
    }
    active->previous(type, context, message);
}

} // namespace KeshDialogTest
