#pragma once
// The engine's random numbers: one seeded generator (tests seed it).
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(uint64_t s);
    // Uniform over min .. max-1; min when min >= max.
    static int32_t range(int32_t min, int32_t max);
    // Uniform over [min, max], both ends possible; bounds swapped when min > max.
    static float range(float min, float max);
    static float value();  // [0, 1]

    // Maps t in [0, 1] onto [min, max] (min <= max): 0 gives min, 1 gives
    // max, and rounding never leaves the range.
    static float mapUnit(float min, float max, float t);

private:
    static std::mt19937_64& generator();
};

}  // namespace engine
