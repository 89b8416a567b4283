#pragma once

#include <QVector>
#include <QtGlobal>

// Readings of repeated rounds of one measurement, in nanoseconds or instructions.
class Samples
{
public:
    // Room for all of them from the start, so that keeping them does not show in the memory figures.
    explicit Samples(int rounds) { m_values.reserve(rounds); }

    void add(qint64 reading) { m_values.append(reading); }
    qint64 median() const;
    int size() const { return m_values.size(); }

private:
    QVector<qint64> m_values;
};
