#pragma once

#include "Benchmark.h"

#include <QString>

// The benchmark run once more as a child under callgrind, where it counts the instructions each part executes
// instead of timing it. The counts do not move with the machine's load, so they tell a change of a few
// percent from the noise of the wall clock.
class CountedRun
{
public:
    // Runs the child with `quick` as the parent has it and waits for its medians.
    explicit CountedRun(bool quick);

    bool counted() const { return m_counted; }
    const Benchmark::PerPart& medians() const { return m_medians; }
    // Why nothing was counted, where nothing was.
    QString problem() const { return m_problem; }

    // The rounds the child measures: few, as the counts hardly vary.
    static Benchmark::Rounds rounds(bool quick);
    // The child's report to its parent: its medians on one line of standard output.
    static QString reportLine(const Benchmark::PerPart& medians);

private:
    void run(bool quick);
    bool fail(const QString& problem);

    bool m_counted = false;
    Benchmark::PerPart m_medians{};
    QString m_problem;
};
