#pragma once
// Scalar helpers with the rounding rules the game relies on.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::mathf {

constexpr float PI = 3.14159265358979323846f;

// Nearest integer, ties to the even one (0.5 -> 0, 1.5 -> 2, -1.5 -> -2).
inline int32_t roundToInt(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline double roundHalfEven(double v) { return std::nearbyint(v); }
constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8);
}
// Critically damped smoothing towards target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);

}  // namespace engine::mathf
