#pragma once

#include <QVector>
#include <QtGlobal>

// Durations of repeated rounds of one measurement, in nanoseconds.
class Samples
{
public:
    void add(qint64 nanoseconds) { m_values.append(nanoseconds); }
    qint64 median() const;
    int size() const { return m_values.size(); }

private:
    QVector<qint64> m_values;
};
