#pragma once
// The pixel work of the dress picture: one placed item picture drawn over the
// chapter picture at its on-screen place, scale and rotation. Works on raw
// RGBA8 rows (row 0 is the bottom row, as in a texture) so it can be run and
// measured without a graphics device.
#include <cstdint>

#include "engine/math/Color.h"

struct RgbaPixels {
    uint8_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

struct ConstRgbaPixels {
    const uint8_t* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// A world-space rectangle: lower-left corner and size.
struct WorldRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The placed picture as the composer needs it.
struct PlacedPicture {
    // Its local rectangle (x, y, width, height), in its own space.
    WorldRect rect;
    // world = (m00 * x + m01 * y + tx, m10 * x + m11 * y + ty): the 2D part of
    // its local-to-world matrix (rotation about the view axis and scale).
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
    // Outer texture coordinates of the picture inside its texture.
    float uMin = 0, vMin = 0, uMax = 1, vMax = 1;
    // The image's tint.
    engine::Color color = engine::Color::white();
};

// Draws `item`, sampled bilinearly from `source`, into `target`, whose pixels
// cover `frame` in world space. Pixels whose centre falls outside the picture
// or whose alpha (tint alpha times sample alpha) is 0 are left alone; the rest
// become c * s * a + (1 - a) * d (colour) and a + (1 - a) * d.a (alpha).
// Returns the number of pixels written; 0 also when the frame or the
// picture's matrix is degenerate.
int64_t MergePlacedPicture(RgbaPixels target, const WorldRect& frame, const PlacedPicture& item, ConstRgbaPixels source);
