#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace DemoPlayer {

// What the demo player shows in its log panel and prints in a tour: service calls and answers, plug-in
// signals, opened pages and the host's own steps, each line tagged with where it came from.
class ActivityLog : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Safe from any thread; lines from other threads arrive through the event loop, in the order they were
    // added there.
    void add(const QString& source, const QString& text);

    QStringList lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

signals:
    void lineAdded(const QString& line);

private:
    void append(const QString& line);

    QStringList m_lines;
};

} // namespace DemoPlayer
