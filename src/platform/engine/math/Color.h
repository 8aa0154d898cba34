/*
 * Defines a float colour for arithmetic and a byte colour for storage, with conversions between
 * them. Float arithmetic does not clamp, so sums and products may leave 0..1 until toColor32()
 * brings them back into range.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// Linear colour with components in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Multiplies channel by channel, alpha included, as when tinting; white leaves the other
    // colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Colour as bytes (vertex colours, pixels).
struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
};

inline Color32 toColor32(Color c) {
    // Clamping comes first, since casting an out-of-range float to a byte is undefined. The added
    // half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
constexpr Color toColor(Color32 c) { return Color::fromBytes(c.r, c.g, c.b, c.a); }

// Parses "#RRGGBB" or "#RRGGBBAA" (case-insensitive). Returns false when malformed.
bool parseHexColor(const char* text, Color& out);

}  // namespace engine
