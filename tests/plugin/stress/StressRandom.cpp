#include "StressRandom.h"

namespace KeshTest {

int StressRandom::below(int bound)
{
    // Draws above the last whole multiple of `bound` are thrown away, so every value is equally likely.
    const std::uint64_t span = std::uint64_t(1) << 32;
    const std::uint64_t limit = span - span % std::uint64_t(bound);
    std::uint64_t draw = engine();
    while (draw >= limit) {
        draw = engine();
    }
    return int(draw % std::uint64_t(bound));
}

} // namespace KeshTest
