#pragma once

#include <QMutex>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <functional>

// While it lives, every message of the toolkit and of the project (qDebug, qInfo, qWarning, qCritical, from
// any thread) is recorded instead of printed. A fatal message still reaches the previous handler.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    QStringList messages() const;
    // Hands the recorded messages to the handler that was installed before, with `mask` applied to each.
    void replay(const std::function<QString(const QString&)>& mask) const;

private:
    struct Entry
    {
        QtMsgType type;
        QString text;
    };

    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static MessageRecorder* s_current;
    mutable QMutex m_mutex;
    QVector<Entry> m_entries;
    QtMessageHandler m_previous;
};
