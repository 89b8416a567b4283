#pragma once

#include <QtGlobal>

// Nanoseconds since start() on one of two clocks. The wall clock is what a user waits; the processor time of
// the calling thread leaves out the time the thread waits for a processor, which on a machine shared with
// other work can outweigh what is measured.
class Stopwatch
{
public:
    enum Clock
    {
        Wall,
        ThreadProcessorTime
    };

    explicit Stopwatch(Clock clock);

    void start();
    qint64 nsecsElapsed() const;

private:
    qint64 now() const;

    Clock m_clock;
    qint64 m_start = 0;
};
