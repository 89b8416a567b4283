/*
 * Measures elapsed nanoseconds as the difference of two readings of the chosen clock.
 */
#include "Stopwatch.h"

#include <ctime>

Stopwatch::Stopwatch(Clock clock)
    : m_clock(clock)
{}

void Stopwatch::start()
{
    m_start = now();
}

// On the processor clock, call this from the thread that called start(), since each thread has its
// own count.
qint64 Stopwatch::nsecsElapsed() const
{
    return now() - m_start;
}

qint64 Stopwatch::now() const
{
    timespec time{};
    clock_gettime(m_clock == Wall ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &time);
    // The seconds are widened to 64 bits before multiplying, so the product cannot overflow a
    // narrower time_t.
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}
