#pragma once
// The headless frame's pixels as drawn into directly by the software fast
// path, and the small pixel operations its fillers share.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/Color.h"

namespace engine {

struct FrameSurface {
    uint8_t* pixels = nullptr;  // RGBA32 bytes, rows top first
    int pitch = 0;              // bytes per row
    int width = 0;
    int height = 0;
    uint8_t* row(int y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

// Pixels that may change (clip and redraw area, within the frame): [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

namespace pixel {

// floor(x / 255) for x up to 255 * 255, without a division.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Straight alpha over the destination, rounded as SDL's software blend:
// src.rgb * srcA / 255 + (255 - srcA) * dst / 255 (alpha likewise).
inline void blendOver(uint8_t* d, const uint8_t* s) {
    const uint32_t a = s[3];
    if (a == 255) {
        std::memcpy(d, s, 4);
        return;
    }
    if (a == 0) return;
    const uint32_t inv = 255 - a;
    for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(div255(s[k] * a) + div255(inv * d[k]));
    d[3] = static_cast<uint8_t>(a + div255(inv * d[3]));
}

// The same blend on whole pixels, two channels at a time in 16-bit lanes
// (byte order does not matter: every byte is treated alike). `pre` is the
// source premultiplied (rgb * a / 255, alpha byte a) and `inv` 255 - a.
inline uint32_t div255Lanes(uint32_t x) { return ((x + ((x >> 8) & 0x00FF00FFu) + 0x00010001u) >> 8) & 0x00FF00FFu; }
inline uint32_t blendPremultiplied(uint32_t dst, uint32_t pre, uint32_t inv) {
    const uint32_t lo = div255Lanes((dst & 0x00FF00FFu) * inv);
    const uint32_t hi = div255Lanes(((dst >> 8) & 0x00FF00FFu) * inv);
    return pre + (lo | (hi << 8));
}
inline uint32_t premultiplied(const uint8_t* s) {
    const uint32_t a = s[3];
    const uint8_t bytes[4] = {static_cast<uint8_t>(div255(s[0] * a)), static_cast<uint8_t>(div255(s[1] * a)),
                              static_cast<uint8_t>(div255(s[2] * a)), static_cast<uint8_t>(a)};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}
inline void blendPixel(uint8_t* d, const uint8_t* s) {
    uint32_t word;
    std::memcpy(&word, d, 4);
    word = blendPremultiplied(word, premultiplied(s), 255u - s[3]);
    std::memcpy(d, &word, 4);
}

// Whole-span forms, for loops that vectorise: pixels as words R | G << 8 |
// B << 16 | A << 24. Each texel times its colour (truncated as SDL's colour
// and alpha modulation), premultiplied; `inv` gets 255 - the alpha.
static_assert(std::endian::native == std::endian::little, "pixel words are read with R in the lowest byte");
inline uint32_t premultipliedProduct(uint32_t t, uint32_t c, uint32_t& inv) {
    const uint32_t a = div255((t >> 24) * (c >> 24));
    const uint32_t r = div255(div255((t & 0xFFu) * (c & 0xFFu)) * a);
    const uint32_t g = div255(div255(((t >> 8) & 0xFFu) * ((c >> 8) & 0xFFu)) * a);
    const uint32_t b = div255(div255(((t >> 16) & 0xFFu) * ((c >> 16) & 0xFFu)) * a);
    inv = 255u - a;
    return r | (g << 8) | (b << 16) | (a << 24);
}
inline void premultiplySpan(const uint32_t* texels, uint32_t colour, int n, uint32_t* pre, uint32_t* inv) {
    for (int i = 0; i < n; ++i) pre[i] = premultipliedProduct(texels[i], colour, inv[i]);
}
inline void premultiplySpan(const uint32_t* texels, const uint32_t* colours, int n, uint32_t* pre, uint32_t* inv) {
    for (int i = 0; i < n; ++i) pre[i] = premultipliedProduct(texels[i], colours[i], inv[i]);
}
inline void blendSpan(uint32_t* dst, const uint32_t* pre, const uint32_t* inv, int n) {
    for (int i = 0; i < n; ++i) dst[i] = blendPremultiplied(dst[i], pre[i], inv[i]);
}
// The same with 255 - alpha taken from each premultiplied pixel.
inline void blendPremultipliedSpan(uint32_t* dst, const uint32_t* pre, int n) {
    for (int i = 0; i < n; ++i) dst[i] = blendPremultiplied(dst[i], pre[i], 255u - (pre[i] >> 24));
}
inline uint32_t word(Color32 c) { return c.r | (uint32_t{c.g} << 8) | (uint32_t{c.b} << 16) | (uint32_t{c.a} << 24); }

// A texel times a colour, truncated as SDL's colour and alpha modulation.
inline void modulate(uint8_t* out, const uint8_t* s, Color32 c) {
    out[0] = static_cast<uint8_t>(s[0] * uint32_t{c.r} / 255);
    out[1] = static_cast<uint8_t>(s[1] * uint32_t{c.g} / 255);
    out[2] = static_cast<uint8_t>(s[2] * uint32_t{c.b} / 255);
    out[3] = static_cast<uint8_t>(s[3] * uint32_t{c.a} / 255);
}

inline bool isWhite(Color32 c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// `n` pixels in one colour over the destination.
inline void fillRow(uint8_t* d, int n, Color32 c) {
    if (c.a == 255) {
        uint32_t pattern;
        const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(&pattern, bytes, 4);
        std::fill_n(reinterpret_cast<uint32_t*>(d), n, pattern);
        return;
    }
    if (c.a == 0) return;
    const uint8_t bytes[4] = {c.r, c.g, c.b, c.a};
    const uint32_t pre = premultiplied(bytes), inv = 255u - c.a;
    uint32_t* p = reinterpret_cast<uint32_t*>(d);
    for (int i = 0; i < n; ++i) p[i] = blendPremultiplied(p[i], pre, inv);  // vectorises
}

// First and one-past-last pixel whose centre (i + 0.5) lies in [lo, hi), clamped to [min, max).
inline void centreSpan(double lo, double hi, int min, int max, int& first, int& end) {
    // Clamped before the conversion: positions far off screen must not overflow an int.
    first = static_cast<int>(std::ceil(std::clamp(lo - 0.5, min - 1.0, max + 1.0)));
    end = static_cast<int>(std::ceil(std::clamp(hi - 0.5, min - 1.0, max + 1.0)));
    first = std::max(first, min);
    end = std::min(end, max);
}

}  // namespace pixel
}  // namespace engine
