#pragma once

class QByteArray;

namespace KeshTest {

// A line written to standard error when the process dies of a crash, an abort or a sanitizer report, before
// the usual report: what a failure that leaves no test output needs to be repeated.
class CrashReplayNote
{
public:
    // Chains to the handlers already installed, so the toolkit's and the sanitizers' reports still follow.
    static void install();
    static void set(const QByteArray& note);
};

} // namespace KeshTest
