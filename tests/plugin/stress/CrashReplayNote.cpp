#include "CrashReplayNote.h"

#include <QByteArray>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace KeshTest {
namespace {

const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int signalCount = sizeof(fatalSignals) / sizeof(fatalSignals[0]);

// Written from a signal handler: a fixed buffer and write(2), nothing that allocates or locks.
char note[512];
std::size_t noteLength = 0;
struct sigaction previous[signalCount];

void writeNote()
{
    // Nothing is left to do about a note that cannot be written.
    const ssize_t written = ::write(STDERR_FILENO, note, noteLength);
    static_cast<void>(written);
}

void onFatalSignal(int signal)
{
    writeNote();
    for (int i = 0; i < signalCount; ++i) {
        if (fatalSignals[i] == signal) {
            sigaction(signal, &previous[i], nullptr);
        }
    }
    // Blocked while this handler runs: the previous handler receives it on return.
    raise(signal);
}

} // namespace

void CrashReplayNote::install()
{
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < signalCount; ++i) {
        sigaction(fatalSignals[i], &action, &previous[i]);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(writeNote);
#endif
}

void CrashReplayNote::set(const QByteArray& text)
{
    if (text.isEmpty()) {
        noteLength = 0;
        return;
    }
    noteLength = std::min<std::size_t>(std::size_t(text.size()), sizeof(note) - 1);
    std::memcpy(note, text.constData(), noteLength);
    note[noteLength] = '\n';
    ++noteLength;
}

} // namespace KeshTest
