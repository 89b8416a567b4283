/*
 * Reads the process's own memory figures from Linux's /proc and from glibc's allocator.
 */
#include "ProcessMemory.h"

#include <QFile>
#include <QList>

#include <malloc.h>
#include <unistd.h>

namespace ProcessMemory {

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The second field counts resident pages: 1200 pages of 4096 bytes give 4915200. A file that
    // cannot be read gives -1.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

qint64 heapInUseBytes()
{
    return static_cast<qint64>(mallinfo2().uordblks);
}

} // namespace ProcessMemory
