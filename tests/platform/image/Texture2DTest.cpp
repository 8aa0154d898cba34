// Pixel access, bilinear sampling and resizing of CPU textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/image/ImageError.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"

using namespace engine;

TEST(Texture2D, PixelsAreAddressedFromTheBottomRow) {
    Texture2D t(3, 2, {1, 2, 3, 4});
    t.setPixel(0, 0, {255, 0, 0, 255});  // bottom-left
    t.setPixel(2, 1, {0, 0, 255, 255});  // top-right
    EXPECT_EQ(t.getPixels32().front(), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t.getPixels32().back(), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(t.getPixel(1, 0), (Color32{1, 2, 3, 4}));
    // Top-down bytes start with the top row.
    const auto rgba = t.toRgbaTopDown();
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + 8, rgba.begin() + 12), (std::vector<uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(Texture2D::fromRgbaTopDown(3, 2, rgba), t);
}

TEST(Texture2D, BadCoordinatesAndSizesAreErrors) {
    Texture2D t(2, 2);
    EXPECT_THROW(t.getPixel(2, 0), ImageError);
    EXPECT_THROW(t.setPixel(0, -1, {}), ImageError);
    EXPECT_THROW(t.setPixels32(std::vector<Color32>(3)), ImageError);
    EXPECT_THROW(Texture2D(-1, 4), ImageError);
    EXPECT_THROW(Texture2D(Texture2D::kMaxSize + 1, 1), ImageError);
    EXPECT_THROW(Texture2D::fromRgbaTopDown(2, 2, std::vector<uint8_t>(15)), ImageError);
    EXPECT_THROW(Texture2D().getPixelBilinear(0.5f, 0.5f), ImageError);
}

TEST(Texture2D, BilinearSamplingBetweenPixelCentres) {
    // Bottom row: black, white; top row: red, blue.
    Texture2D t(2, 2);
    t.setPixel(0, 0, {0, 0, 0, 255});
    t.setPixel(1, 0, {255, 255, 255, 255});
    t.setPixel(0, 1, {255, 0, 0, 255});
    t.setPixel(1, 1, {0, 0, 255, 255});
    // A pixel centre gives the pixel itself.
    Color c = t.getPixelBilinear(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.0f);
    // Midway between the bottom two.
    c = t.getPixelBilinear(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    // The centre of all four.
    c = t.getPixelBilinear(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);   // (0 + 255 + 255 + 0) / 4
    EXPECT_FLOAT_EQ(c.g, 0.25f);  // (0 + 255 + 0 + 0) / 4
    EXPECT_FLOAT_EQ(c.b, 0.5f);   // (0 + 255 + 0 + 255) / 4
    // Outside the centres the edge pixels hold (clamp).
    c = t.getPixelBilinear(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(c.r, 0.0f);
    c = t.getPixelBilinear(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.r, 0.0f);
}

TEST(Texture2D, ResizeSamplesEachPixelCentre) {
    Texture2D t(2, 1);
    t.setPixel(0, 0, {0, 0, 0, 0});
    t.setPixel(1, 0, {255, 100, 40, 255});
    const Texture2D up = t.resized(4, 1);
    // Centres at u = 1/8, 3/8, 5/8, 7/8 map to x = -0.25, 0.25, 0.75, 1.25.
    EXPECT_EQ(up.getPixel(0, 0), (Color32{0, 0, 0, 0}));
    EXPECT_EQ(up.getPixel(1, 0), (Color32{64, 25, 10, 64}));     // a quarter of the way
    EXPECT_EQ(up.getPixel(2, 0), (Color32{191, 75, 30, 191}));   // three quarters
    EXPECT_EQ(up.getPixel(3, 0), (Color32{255, 100, 40, 255}));

    // Halving a 4 x 4 averages each 2 x 2 block.
    Texture2D big(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) big.setPixel(x, y, {static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 40), 0, 255});
    const Texture2D half = big.resized(2, 2);
    EXPECT_EQ(half.getPixel(0, 0), (Color32{20, 20, 0, 255}));
    EXPECT_EQ(half.getPixel(1, 1), (Color32{100, 100, 0, 255}));
    // Same size is a copy.
    EXPECT_EQ(big.resized(4, 4), big);
}

// Bytes a decoder leaves with a picture stand for its pixels only while they
// are the same: the drawing copy never shows a picture as it was before a change.
TEST(Texture2D, KeptTopDownBytesAreHandedOnceAndNeverOutliveAChange) {
    Texture2D source(3, 2, {10, 20, 30, 255});
    source.setPixel(2, 1, {200, 0, 0, 128});
    const std::vector<uint8_t> png = PngCodec::encode(source);
    const std::vector<uint8_t> want = source.toRgbaTopDown();

    Texture2D kept = PngCodec::decodeForDrawing(png);
    EXPECT_EQ(kept, source);
    const Texture2D copy = kept;  // the copy has none of them, and the same result
    EXPECT_EQ(copy.takeRgbaTopDown(), want);
    EXPECT_EQ(kept.takeRgbaTopDown(), want);
    EXPECT_EQ(kept.takeRgbaTopDown(), want) << "made again once handed over";

    Texture2D changed = PngCodec::decodeForDrawing(png);
    changed.setPixel(0, 1, {1, 2, 3, 4});  // top-left
    std::vector<uint8_t> after = want;
    std::copy_n(std::vector<uint8_t>{1, 2, 3, 4}.begin(), 4, after.begin());
    EXPECT_EQ(changed.takeRgbaTopDown(), after);

    Texture2D replaced = PngCodec::decodeForDrawing(png);
    replaced.setPixels32(std::vector<Color32>(6, Color32{9, 9, 9, 9}));
    EXPECT_EQ(replaced.takeRgbaTopDown(), std::vector<uint8_t>(24, 9));

    Texture2D moved = std::move(kept = PngCodec::decodeForDrawing(png));
    EXPECT_EQ(moved.takeRgbaTopDown(), want);
    EXPECT_THROW(moved.keepRgbaTopDown(std::vector<uint8_t>(23)), ImageError);
}
