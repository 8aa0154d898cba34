#include <gtest/gtest.h>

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
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::range(5, 5), 5);
    // An empty or reversed integer range gives its minimum and leaves the sequence alone.
    Random::seed(11);
    const int32_t first = Random::range(0, 1000000);
    Random::seed(11);
    EXPECT_EQ(Random::range(9, 3), 9);
    EXPECT_EQ(Random::range(-2, -7), -2);
    EXPECT_EQ(Random::range(0, 1000000), first);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::range(2.0f, -1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST(Matrix2D, PositiveRotationTurnsCounterClockwiseAndInverts) {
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
    EXPECT_NEAR(c.a, 128 / 255.0, 1e-6);
    ASSERT_TRUE(parseHexColor("#00ff00", c));
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_FALSE(parseHexColor("00ff00", c));
    EXPECT_FALSE(parseHexColor("#00ff0", c));
    EXPECT_FALSE(parseHexColor("#00fg00", c));
}
