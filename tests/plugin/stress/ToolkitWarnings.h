#pragma once

#include <QStringList>

namespace KeshTest {

// While it lives, keeps the warnings the toolkit prints, such as a modal loop started while it runs: no
// sequence may cause one. The warning the offscreen platform prints each time a window's size is fixed is
// dropped, as it would bury a failure's report and use up the test's warning allowance.
class ToolkitWarnings
{
public:
    ToolkitWarnings();
    ~ToolkitWarnings();
    ToolkitWarnings(const ToolkitWarnings&) = delete;
    ToolkitWarnings& operator=(const ToolkitWarnings&) = delete;

    // The warnings kept since the last call.
    QStringList take();
};

} // namespace KeshTest
