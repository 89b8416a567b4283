#pragma once

#include "Benchmark.h"

#include <QString>
#include <QTextStream>

class CountedRun;

// Prints the benchmark's figures: each part's median against its floor's, as a ratio, in time and, where
// they were counted, in instructions, with the target where there is one; then the memory figures.
class Report
{
public:
    Report(const Benchmark& timed, const CountedRun& counted);

    void print(const QString& heading);

private:
    struct Row;

    void printRow(const Row& row);
    void printMemory(const QString& label, qint64 resident, qint64 heap);

    const Benchmark& m_timed;
    const CountedRun& m_counted;
    QTextStream m_out;
};
