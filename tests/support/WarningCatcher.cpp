/*
 * Puts a message handler in front of the installed one and collects warnings in a list shared
 * under a lock. The constructor and destructor swap the handlers.
 */
#include "WarningCatcher.h"

#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace KeshTest {
namespace {

// There is one slot for the handler to restore, so only one catcher may live at a time.
QtMessageHandler previous = nullptr;
QMutex caughtLock;
QStringList caught;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.endsWith(QLatin1String("does not support propagateSizeHints()"))) {
        return;
    }
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        // Released at the end of this block, before the previous handler runs.
        QMutexLocker lock(&caughtLock);
        caught.append(message);
    }
    previous(type, context, message);
}

} // namespace

WarningCatcher::WarningCatcher()
{
    previous = qInstallMessageHandler(handle);
}

WarningCatcher::~WarningCatcher()
{
    qInstallMessageHandler(previous);
    take();
}

QStringList WarningCatcher::take()
{
    QMutexLocker lock(&caughtLock);
    return std::exchange(caught, QStringList());
}

} // namespace KeshTest
