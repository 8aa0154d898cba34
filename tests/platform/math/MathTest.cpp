/*
 * Checks the edges of the maths helpers: ties in rounding, the ends of random ranges, the
 * direction of rotation and malformed hex colours. The random generator is one shared sequence, so
 * the tests that draw from it seed it first and get the same numbers on each run. Equal seeds also
 * serve as a probe: if a call drew a number, the next draw would differ.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix.h"
#include "engine/math/Random.h"

using namespace engine;

TEST(Mathf, RoundToIntTiesToEven) {
    const std::pair<double, int> rows[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                           {10.5, 10}, {11.5, 12}, {2.4999, 2}, {2.5001, 3}};
    for (auto [in, out] : rows) EXPECT_EQ(mathf::roundToInt(in), out) << in;
}

TEST(Random, IntegerMaxExcludedFloatBothEndsInRange) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(0, 3));
    // With 2000 draws over three values a missing one would mean a faulty range, not bad luck.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::range(5, 5), 5);
    // An empty or reversed integer range gives its minimum and leaves the sequence alone.
    Random::seed(11);
    const int32_t first = Random::range(0, 1000000);
    Random::seed(11);
    EXPECT_EQ(Random::range(9, 3), 9);
    EXPECT_EQ(Random::range(-2, -7), -2);
    // Matches the first draw after the same seed only if the two calls in between took nothing
    // from the sequence.
    EXPECT_EQ(Random::range(0, 1000000), first);
    for (int i = 0; i < 2000; ++i) {
        // Unlike the integer form, reversed float bounds still span the whole range.
        float f = Random::range(2.0f, -1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

// Bounds where min + (max - min) * 1 rounds one step past max.
TEST(Random, FloatRangeEndsAreExactAndNeverOvershoot) {
    const std::pair<float, float> bounds[] = {
        {-165.955994f, 994.369629f}, {-176.424255f, 915.779053f}, {-994.259338f, 545.478394f}, {0.1f, 0.3f}, {-1, 2}};
    for (auto [lo, hi] : bounds) {
        EXPECT_EQ(Random::mapUnit(lo, hi, 0.0f), lo) << lo << " " << hi;
        EXPECT_EQ(Random::mapUnit(lo, hi, 1.0f), hi) << lo << " " << hi;
        // Visits each float from 0.999 to 1, about 17000 of them, since overshoot by rounding
        // shows up close to the top end. The step after 1 exceeds it and ends the loop.
        for (float t = 0.999f; t <= 1.0f; t = std::nextafter(t, 2.0f)) {
            float v = Random::mapUnit(lo, hi, t);
            ASSERT_LE(v, hi) << lo << " " << hi << " t=" << t;
            ASSERT_GE(v, lo);
        }
    }
}

TEST(Matrix2D, PositiveRotationTurnsCounterClockwiseAndInverts) {
    // The order is scale, rotate, move: (1, 0) becomes (2, 0), then (0, 2), then (10, 2). A
    // clockwise turn would give y = -2.
    auto m = Matrix2D::trs({10, 0}, 90, {2, 2});
    auto p = m.transformPoint({1, 0});
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    auto back = m.inverse().transformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
}

TEST(Color, HexParsing) {
    Color c;
    ASSERT_TRUE(parseHexColor("#FF000080", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    // The last pair is alpha: hex 80 is 128. With six digits alpha is 1.
    EXPECT_NEAR(c.a, 128 / 255.0, 1e-6);
    ASSERT_TRUE(parseHexColor("#00ff00", c));
    EXPECT_FLOAT_EQ(c.a, 1);
    // Refused for the missing #, then for five digits, then for a letter that is not hexadecimal.
    EXPECT_FALSE(parseHexColor("00ff00", c));
    EXPECT_FALSE(parseHexColor("#00ff0", c));
    EXPECT_FALSE(parseHexColor("#00fg00", c));
}
