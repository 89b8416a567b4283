#include "Meter.h"

#include <QDir>
#include <QFile>

#include <ctime>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KESH_CALLGRIND 1
#endif

namespace {

// The instructions a dump of callgrind's counts holds, from its "totals:" line (or "summary:", which older
// versions write instead).
qint64 dumpedInstructions(QFile& dump)
{
    if (!dump.open(QIODevice::ReadOnly)) {
        return -1;
    }
    while (!dump.atEnd()) {
        const QByteArray line = dump.readLine().trimmed();
        for (const char* prefix : {"totals:", "summary:"}) {
            if (line.startsWith(prefix)) {
                return line.mid(int(qstrlen(prefix))).trimmed().split(' ').value(0).toLongLong();
            }
        }
    }
    return -1;
}

} // namespace

Meter::Meter(Unit unit, const QString& dumps)
    : m_unit(unit)
    , m_dumps(dumps)
{}

void Meter::start()
{
#ifdef KESH_CALLGRIND
    if (m_unit == Instructions) {
        collect(true);
        CALLGRIND_ZERO_STATS;
        return;
    }
#endif
    m_start = now();
}

qint64 Meter::reading()
{
#ifdef KESH_CALLGRIND
    if (m_unit == Instructions) {
        collect(false);
        CALLGRIND_DUMP_STATS;
        return takeDumpedInstructions();
    }
#endif
    return now() - m_start;
}

bool Meter::canCountInstructions()
{
#ifdef KESH_CALLGRIND
    return RUNNING_ON_VALGRIND != 0;
#else
    return false;
#endif
}

// Callgrind only toggles its collection; a start() whose reading never came, as for a dialog that was never
// painted, must not turn it off for the next part.
void Meter::collect(bool on)
{
#ifdef KESH_CALLGRIND
    if (m_collecting != on) {
        CALLGRIND_TOGGLE_COLLECT;
        m_collecting = on;
    }
#else
    Q_UNUSED(on);
#endif
}

qint64 Meter::now() const
{
    timespec time{};
    clock_gettime(m_unit == WallClock ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Callgrind has written one dump since the last reading; it is read and removed.
qint64 Meter::takeDumpedInstructions() const
{
    qint64 instructions = -1;
    const QDir folder(m_dumps);
    for (const QString& name : folder.entryList(QDir::Files)) {
        QFile dump(folder.filePath(name));
        instructions = dumpedInstructions(dump);
        dump.remove();
    }
    return instructions;
}
