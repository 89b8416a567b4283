#pragma once

#include <QtGlobal>

// What the process holds in memory right now.
namespace ProcessMemory {

// Resident set size: the pages of the process in RAM.
qint64 residentBytes();
// Bytes the allocator has handed out and not had back.
qint64 heapInUseBytes();

} // namespace ProcessMemory
