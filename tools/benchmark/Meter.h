#pragma once

#include <QString>
#include <QtGlobal>

// Measures one part of the work at a time, in one of three units. The wall clock is what a user waits; the
// processor time of the calling thread leaves out the time the thread waits for a processor, which on a
// machine shared with other work can outweigh what is measured; the instructions the thread executes, counted
// by callgrind when the benchmark runs under it, do not depend on the machine's load at all and repeat from
// run to run.
class Meter
{
public:
    enum Unit
    {
        WallClock,
        ProcessorTime,
        Instructions
    };

    // `dumps`, for instructions only: the folder of callgrind's output file, where each reading is dumped.
    explicit Meter(Unit unit, const QString& dumps = QString());

    Unit unit() const { return m_unit; }
    void start();
    // Nanoseconds or instructions since start(), once per start(); -1 when callgrind's count could not be
    // read.
    qint64 reading();

    // Whether the instructions can be counted: the program runs under valgrind and was built to ask it.
    static bool canCountInstructions();

private:
    void collect(bool on);
    qint64 now() const;
    qint64 takeDumpedInstructions() const;

    Unit m_unit;
    QString m_dumps;
    qint64 m_start = 0;
    bool m_collecting = false;
};
