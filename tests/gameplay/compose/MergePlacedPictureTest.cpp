// The dress picture's pixel rules on raw RGBA rows: the blend formula pixel
// by pixel, clipping at the frame, and a rotated, scaled item against a
// reference computed here from the angle and scale directly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "gameplay/screens/CreateTexHelperMerge.h"

namespace {

using Px = std::array<uint8_t, 4>;

struct Image {
    int32_t width, height;
    std::vector<uint8_t> bytes;
    Image(int32_t w, int32_t h, Px fill) : width(w), height(h), bytes(static_cast<size_t>(w * h) * 4) {
        for (size_t i = 0; i < bytes.size(); i += 4)
            for (size_t c = 0; c < 4; ++c) bytes[i + c] = fill[c];
    }
    Px at(int32_t x, int32_t y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    }
    RgbaPixels view() { return {bytes.data(), width, height}; }
    ConstRgbaPixels cview() const { return {bytes.data(), width, height}; }
};

struct BlendCase {
    const char* name;
    Px target, source;
    engine::Color tint;
    Px expected;
};

// Expected bytes worked out by hand from c * s * a + (1 - a) * d, a + (1 - a) * d.a.
const BlendCase blendCases[] = {
    {"transparent item leaves the picture", {200, 100, 50, 255}, {255, 0, 0, 0}, {1, 1, 1, 1}, {200, 100, 50, 255}},
    {"half transparent blends", {200, 100, 50, 255}, {255, 0, 0, 128}, {1, 1, 1, 1}, {228, 50, 25, 255}},
    {"opaque replaces", {200, 100, 50, 255}, {0, 255, 0, 255}, {1, 1, 1, 1}, {0, 255, 0, 255}},
    {"both half transparent", {200, 100, 50, 128}, {40, 80, 160, 64}, {1, 1, 1, 1}, {160, 95, 78, 160}},
    {"tint colour and alpha", {200, 100, 50, 255}, {255, 255, 255, 255}, {1, 0.25f, 0, 0.6f}, {233, 78, 20, 255}},
    {"onto a transparent picture", {0, 0, 0, 0}, {255, 128, 0, 255}, {1, 1, 1, 1}, {255, 128, 0, 255}},
    {"zero tint alpha leaves the picture", {10, 20, 30, 40}, {255, 255, 255, 255}, {1, 1, 1, 0}, {10, 20, 30, 40}},
};

TEST(MergePlacedPicture, BlendsEachPixelByTheRule) {
    for (const BlendCase& bc : blendCases) {
        SCOPED_TRACE(bc.name);
        Image target(4, 4, bc.target);
        const Image source(2, 2, bc.source);
        PlacedPicture item;
        item.rect = {-2, -2, 4, 4};  // covers the whole frame
        item.color = bc.tint;
        MergePlacedPicture(target.view(), {-2, -2, 4, 4}, item, source.cview());
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(target.at(x, y), bc.expected) << x << "," << y;
    }
}

TEST(MergePlacedPicture, ClipsAPicturePastTheFrame) {
    // Frame 0..10 in world units over 10 x 10 pixels; the item covers world
    // x 6..16, y -5..5: columns 6-9 of rows 0-4 only.
    const Px bg{10, 10, 10, 255}, red{255, 0, 0, 255};
    Image target(10, 10, bg);
    const Image source(3, 3, red);
    PlacedPicture item;
    item.rect = {-5, -5, 10, 10};
    item.tx = 11;
    const int64_t written = MergePlacedPicture(target.view(), {0, 0, 10, 10}, item, source.cview());
    EXPECT_EQ(written, 4 * 5);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x) EXPECT_EQ(target.at(x, y), (x >= 6 && y < 5) ? red : bg) << x << "," << y;

    // Wholly outside, or a frame of no size: nothing drawn.
    item.tx = 40;
    EXPECT_EQ(MergePlacedPicture(target.view(), {0, 0, 10, 10}, item, source.cview()), 0);
    item.tx = 5;
    EXPECT_EQ(MergePlacedPicture(target.view(), {0, 0, 0, 10}, item, source.cview()), 0);
}

TEST(MergePlacedPicture, RotatedScaledItemMatchesAReferenceComputation) {
    // Source: a linear ramp, red = 16 x + 8, green = 16 y + 8, so a bilinear
    // sample in the interior equals 256 x the texture coordinate exactly.
    Image source(16, 16, {0, 0, 0, 255});
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const size_t i = (static_cast<size_t>(y) * 16 + static_cast<size_t>(x)) * 4;
            source.bytes[i] = static_cast<uint8_t>(16 * x + 8);
            source.bytes[i + 1] = static_cast<uint8_t>(16 * y + 8);
            source.bytes[i + 2] = 77;
        }
    const Px bg{0, 0, 200, 255};
    Image target(200, 160, bg);
    const WorldRect frame{-50, -40, 100, 80};  // 2 pixels per world unit

    const float angle = 0.6f, sx = 1.5f, sy = 0.75f, cx = 8, cy = -5;
    PlacedPicture item;
    item.rect = {-20, -10, 40, 20};
    item.m00 = std::cos(angle) * sx, item.m01 = -std::sin(angle) * sy;
    item.m10 = std::sin(angle) * sx, item.m11 = std::cos(angle) * sy;
    item.tx = cx, item.ty = cy;
    item.uMin = 0.25f, item.uMax = 0.75f, item.vMin = 0.125f, item.vMax = 0.875f;  // part of the texture
    EXPECT_GT(MergePlacedPicture(target.view(), frame, item, source.cview()), 0);

    int checkedInside = 0, checkedOutside = 0;
    for (int32_t j = 0; j < target.height; ++j)
        for (int32_t k = 0; k < target.width; ++k) {
            // Pixel centre -> undo translation, rotation (by -angle), then scale.
            const double wx = -50 + (k + 0.5) * 0.5 - cx, wy = -40 + (j + 0.5) * 0.5 - cy;
            const double rx = (std::cos(angle) * wx + std::sin(angle) * wy) / sx;
            const double ry = (-std::sin(angle) * wx + std::cos(angle) * wy) / sy;
            const double u = (rx + 20) / 40, v = (ry + 10) / 20;
            const Px got = target.at(k, j);
            if (u > 0.01 && u < 0.99 && v > 0.01 && v < 0.99) {
                const double s = 0.25 + 0.5 * u, t = 0.125 + 0.75 * v;
                EXPECT_NEAR(got[0], 256 * s, 1.0) << k << "," << j;
                EXPECT_NEAR(got[1], 256 * t, 1.0) << k << "," << j;
                EXPECT_EQ(got[2], 77);
                ++checkedInside;
            } else if (u < -0.01 || u > 1.01 || v < -0.01 || v > 1.01) {
                EXPECT_EQ(got, bg) << k << "," << j;
                ++checkedOutside;
            }
        }
    // The area drawn is the item's: 40 x 20 local units scaled by 1.5 x 0.75, 4 pixels per unit squared.
    EXPECT_NEAR(checkedInside, 40 * 20 * 1.5 * 0.75 * 4, 40 * 20 * 1.5 * 0.75 * 4 * 0.05);
    EXPECT_GT(checkedOutside, 10000);
}

}  // namespace
