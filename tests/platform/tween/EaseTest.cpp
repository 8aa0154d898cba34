/*
 * Checks easeValue, which turns an Ease and a progress from 0 to 1 into an eased value, against
 * known numbers. One test compares a table of sample points, one walks the enum for both end
 * points, and one scans OutBack for its overshoot. The tests share no state, so they can run in
 * any order.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::easeValue;

namespace {

struct EaseCase {
    Ease ease;
    double p;
    double expected;
};

TEST(TweenEase, ValuesMatchTheReferenceTable) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InSine, 0.5, 0.292893},
        {Ease::OutSine, 0.5, 0.707107},
        {Ease::InOutSine, 0.25, 0.146447},
        {Ease::InOutSine, 0.5, 0.5},
        {Ease::InBack, 0.5, -0.0876975},
        {Ease::OutBack, 0.5, 1.087698},
        {Ease::InOutBack, 0.25, -0.0996818},
        {Ease::InOutBack, 0.75, 1.0996818},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::OutCubic, 0.5, 0.875},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InOutQuart, 0.75, 0.96875},
        {Ease::InExpo, 0.5, 0.03125},
        {Ease::OutExpo, 0.5, 0.96875},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::InBounce, 0.5, 0.234375},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(easeValue(c.ease, c.p), c.expected, 1e-6) << "ease " << static_cast<int>(c.ease) << " at " << c.p;
    }
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Relies on Linear having the lowest value, InOutBounce the highest and no gaps between them;
    // a curve added outside that range would not be checked here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(easeValue(static_cast<Ease>(e), 0.0), 0.0, 1e-9) << "ease " << e;
        EXPECT_NEAR(easeValue(static_cast<Ease>(e), 1.0), 1.0, 1e-9) << "ease " << e;
    }
}

TEST(TweenEase, OutBackPeaksAtAboutOnePointOneNearFiftyEightPercent) {
    double best = 0, bestP = 0;
    // Steps of 0.0001 place the peak far more finely than the 0.01 tolerance on its position
    // needs.
    for (int i = 0; i <= 10000; ++i) {
        const double p = i / 10000.0;
        const double v = easeValue(Ease::OutBack, p);
        if (v > best) { best = v; bestP = p; }
    }
    EXPECT_NEAR(best, 1.1000, 5e-4);
    EXPECT_NEAR(bestP, 0.58, 0.01);
}

}  // namespace
