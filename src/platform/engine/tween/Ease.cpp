/*
 * Maps linear progress to eased progress, one formula for each curve and no state. The in-out
 * curves join two half-size pieces at p = 0.5, and the bounce and power families share the helpers
 * above easeValue(). Input is not clamped in general; only the exponential and elastic curves pin
 * one or both ends.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;
// Sets how far the back curves overshoot: InBack dips to about -0.1 near p = 0.42.
constexpr double kBack = 1.70158;

// Four parabolas of equal curvature. Since n equals d * d, the first reaches 1 at p = 1 / d. In
// the others, the shift of p centres the dip and the added constant is its lowest value: at p =
// 1.5 / d the result is 0.75, and at 2 / d it is back at 1.
double outBounce(double p) {
    constexpr double n = 7.5625, d = 2.75;
    if (p < 1 / d) return n * p * p;
    if (p < 2 / d) { p -= 1.5 / d; return n * p * p + 0.75; }
    if (p < 2.5 / d) { p -= 2.25 / d; return n * p * p + 0.9375; }
    p -= 2.625 / d;
    return n * p * p + 0.984375;
}

double power(double p, int n) {
    double r = 1;
    for (int i = 0; i < n; ++i) r *= p;
    return r;
}

// The factor 2^(n-1) makes the halves meet: for n = 3 and p = 0.5 the first gives 4 * 0.125 = 0.5,
// as does the second.
double inOutPower(double p, int n) {
    return p < 0.5 ? power(2, n - 1) * power(p, n) : 1 - power(-2 * p + 2, n) / 2;
}

}  // namespace

double easeValue(Ease ease, double p) {
    switch (ease) {
    case Ease::Linear: return p;
    case Ease::InSine: return 1 - std::cos(p * kPi / 2);
    case Ease::OutSine: return std::sin(p * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(kPi * p)) / 2;
    case Ease::InQuad: return p * p;
    case Ease::OutQuad: return p * (2 - p);
    case Ease::InOutQuad: return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    case Ease::InCubic: return power(p, 3);
    case Ease::OutCubic: return 1 - power(1 - p, 3);
    case Ease::InOutCubic: return inOutPower(p, 3);
    case Ease::InQuart: return power(p, 4);
    case Ease::OutQuart: return 1 - power(1 - p, 4);
    case Ease::InOutQuart: return inOutPower(p, 4);
    case Ease::InQuint: return power(p, 5);
    case Ease::OutQuint: return 1 - power(1 - p, 5);
    case Ease::InOutQuint: return inOutPower(p, 5);
    // The formula gives 2^-10, about 0.001, at p = 0, so the start is pinned to an exact 0.
    case Ease::InExpo: return p <= 0 ? 0 : std::pow(2, 10 * p - 10);
    case Ease::OutExpo: return p >= 1 ? 1 : 1 - std::pow(2, -10 * p);
    case Ease::InOutExpo:
        if (p <= 0) return 0;
        if (p >= 1) return 1;
        return p < 0.5 ? std::pow(2, 20 * p - 10) / 2 : (2 - std::pow(2, -20 * p + 10)) / 2;
    // Rounding, or p outside [0, 1], could make the radicand negative; max() keeps sqrt() from
    // returning NaN.
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.0, 1 - p * p));
    case Ease::OutCirc: return std::sqrt(std::max(0.0, 1 - (p - 1) * (p - 1)));
    case Ease::InOutCirc:
        return p < 0.5 ? (1 - std::sqrt(std::max(0.0, 1 - 4 * p * p))) / 2
                       : (std::sqrt(std::max(0.0, 1 - (2 - 2 * p) * (2 - 2 * p))) + 1) / 2;
    // Elastic: amplitude 1, period 0.3 (0.45 for in-out).
    case Ease::InElastic:
        // Without this the curve would start at about -0.0005 rather than 0.
        if (p <= 0) return 0;
        if (p >= 1) return 1;
        return -std::pow(2, 10 * p - 10) * std::sin((10 * p - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
        if (p <= 0) return 0;
        if (p >= 1) return 1;
        return std::pow(2, -10 * p) * std::sin((10 * p - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        if (p <= 0) return 0;
        if (p >= 1) return 1;
        const double c = 2 * kPi / 4.5;
        return p < 0.5 ? -(std::pow(2, 20 * p - 10) * std::sin((20 * p - 11.125) * c)) / 2
                       : std::pow(2, -20 * p + 10) * std::sin((20 * p - 11.125) * c) / 2 + 1;
    }
    case Ease::InBack: return p * p * ((kBack + 1) * p - kBack);
    case Ease::OutBack: {
        const double q = p - 1;
        return q * q * ((kBack + 1) * q + kBack) + 1;
    }
    case Ease::InOutBack: {
        // Each half is scaled down by 2, so a larger constant is needed to keep the overshoot near
        // 0.1.
        const double r = kBack * 1.525;
        const double u = 2 * p;
        if (u < 1) return u * u * ((r + 1) * u - r) / 2;
        const double w = u - 2;
        return (w * w * ((r + 1) * w + r) + 2) / 2;
    }
    // The in-bounce is the out-bounce turned around in both time and value.
    case Ease::InBounce: return 1 - outBounce(1 - p);
    case Ease::OutBounce: return outBounce(p);
    case Ease::InOutBounce: return p < 0.5 ? (1 - outBounce(1 - 2 * p)) / 2 : (1 + outBounce(2 * p - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return p;
}

}  // namespace engine
