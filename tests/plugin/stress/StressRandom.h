#pragma once

#include <QVector>

#include <cstdint>
#include <random>

namespace KeshTest {

// The random choices of a stress run. The engine's output is fixed by the language standard, and the ranges
// are cut from it here rather than by the library's distributions, whose results differ between standard
// libraries: a seed replays the same choices with every compiler.
class StressRandom
{
public:
    explicit StressRandom(std::uint32_t seed)
        : engine(seed)
    {}

    // A value from 0 to bound - 1.
    int below(int bound);
    bool percent(int chance) { return below(100) < chance; }

    template <class T>
    const T& pick(const QVector<T>& values)
    {
        return values.at(below(values.size()));
    }

private:
    std::mt19937 engine;
};

} // namespace KeshTest
