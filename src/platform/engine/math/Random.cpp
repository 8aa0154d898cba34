#include "engine/math/Random.h"

#include <algorithm>
#include <utility>

namespace engine {

std::mt19937_64& Random::generator() {
    static std::mt19937_64 gen(0x5eed5eedULL);
    return gen;
}

void Random::seed(uint64_t s) { generator().seed(s); }

int32_t Random::range(int32_t min, int32_t max) {
    if (min >= max) return min;
    std::uniform_int_distribution<int64_t> d(min, static_cast<int64_t>(max) - 1);
    return static_cast<int32_t>(d(generator()));
}

float Random::range(float min, float max) {
    if (min > max) std::swap(min, max);
    // 24 random bits mapped onto [0, 1] inclusive of both ends.
    uint32_t bits = static_cast<uint32_t>(generator()() >> 40);
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return mapUnit(min, max, t);
}

float Random::mapUnit(float min, float max, float t) {
    // min + (max - min) * t can round past max (by one step for t near 1).
    return std::clamp(min + (max - min) * t, min, max);
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
