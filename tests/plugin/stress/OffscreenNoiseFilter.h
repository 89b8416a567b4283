#pragma once

#include <QtGlobal>

namespace KeshTest {

// While it lives, drops the warning the offscreen platform prints each time a window's size is fixed, which
// would bury a failure's report and use up the test's warning allowance; every other message goes on.
class OffscreenNoiseFilter
{
public:
    OffscreenNoiseFilter();
    ~OffscreenNoiseFilter();
    OffscreenNoiseFilter(const OffscreenNoiseFilter&) = delete;
    OffscreenNoiseFilter& operator=(const OffscreenNoiseFilter&) = delete;
};

} // namespace KeshTest
