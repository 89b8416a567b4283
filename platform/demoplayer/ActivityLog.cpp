/*
 * Stores and announces lines on the log's own thread; add queues calls from other threads there.
 */
#include "ActivityLog.h"

#include <QMetaObject>
#include <QThread>

namespace DemoPlayer {

void ActivityLog::add(const QString& source, const QString& text)
{
    const QString line = QStringLiteral("%1: %2").arg(source, text);
    if (QThread::currentThread() == thread()) {
        append(line);
    } else {
        // `line` is captured by value because the lambda runs after add has returned.
        QMetaObject::invokeMethod(
            this, [this, line] { append(line); }, Qt::QueuedConnection);
    }
}

void ActivityLog::append(const QString& line)
{
    m_lines.append(line);
    emit lineAdded(line);
}

} // namespace DemoPlayer
