#pragma once

#include <QStringList>
#include <QtGlobal>

namespace KeshTest {

// While it lives, collects the warnings and critical messages printed through the toolkit's message handler,
// from any thread, and still prints them. The notice the offscreen platform prints each time a window's size
// is fixed is dropped: it would bury a failure's report and use up the test's warning allowance.
class WarningCatcher
{
public:
    WarningCatcher();
    ~WarningCatcher();
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;

    // The messages collected since the last call.
    QStringList take();
};

} // namespace KeshTest
