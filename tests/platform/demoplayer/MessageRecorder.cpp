/*
 * Collects messages by swapping in its own message handler, which finds the object through a
 * static pointer, so only one recorder may live at a time.
 */
#include "MessageRecorder.h"

#include <QMutexLocker>

MessageRecorder* MessageRecorder::s_current = nullptr;

MessageRecorder::MessageRecorder()
{
    // Set before the handler goes in, since record() uses the pointer without a check.
    s_current = this;
    m_previous = qInstallMessageHandler(&MessageRecorder::record);
}

MessageRecorder::~MessageRecorder()
{
    qInstallMessageHandler(m_previous);
    s_current = nullptr;
}

QStringList MessageRecorder::messages() const
{
    QMutexLocker lock(&m_mutex);
    QStringList texts;
    for (const Entry& entry : m_entries) {
        texts.append(entry.text);
    }
    return texts;
}

void MessageRecorder::replay(const std::function<QString(const QString&)>& mask) const
{
    // The lock is held while `mask` and the previous handler run, so neither may log through Qt:
    // record() would wait for the same mutex.
    QMutexLocker lock(&m_mutex);
    for (const Entry& entry : m_entries) {
        m_previous(entry.type, QMessageLogContext(), mask(entry.text));
    }
}

void MessageRecorder::record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString category = QString::fromLatin1(context.category ? context.category : "default");
    {
        // The block frees the mutex before a fatal message goes on to the previous handler.
        QMutexLocker lock(&s_current->m_mutex);
        s_current->m_entries.append({type, category + QStringLiteral(": ") + message});
    }
    if (type == QtFatalMsg) {
        s_current->m_previous(type, context, message);
    }
}
