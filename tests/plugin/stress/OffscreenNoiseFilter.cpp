/*
 * Swaps in a message handler that passes on to the one it replaced each message not ending in the
 * unwanted text, and puts that one back on destruction.
 */
#include "OffscreenNoiseFilter.h"

#include <QString>

namespace KeshTest {
namespace {

// At file scope because a handler is a plain function pointer and carries no object.
QtMessageHandler previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.endsWith(QLatin1String("does not support propagateSizeHints()"))) {
        previous(type, context, message);
    }
}

} // namespace

OffscreenNoiseFilter::OffscreenNoiseFilter()
{
    previous = qInstallMessageHandler(filter);
}

OffscreenNoiseFilter::~OffscreenNoiseFilter()
{
    qInstallMessageHandler(previous);
}

} // namespace KeshTest
