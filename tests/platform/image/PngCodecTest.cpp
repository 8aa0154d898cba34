// PNG encoding and decoding through libpng.
#include <gtest/gtest.h>

#include "engine/image/ImageError.h"
#include "engine/image/PngCodec.h"

using namespace engine;

namespace {

// Both sides must be at least 2, as the ramps divide by w - 1 and h - 1. Each channel follows its
// own rule, so swapped channels or axes show up: in a 37 x 21 picture the pixel (36, 20) is red
// 255, green 255, blue 512 & 0xFF = 0 and alpha 219.
Texture2D gradient(int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.setPixel(x, y, {static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)),
                              static_cast<uint8_t>((x * 7 + y * 13) & 0xFF), static_cast<uint8_t>(255 - x)});
    return t;
}

// The chunk checksum of PNG (CRC-32, polynomial 0xEDB88320).
uint32_t crc32(const std::vector<uint8_t>& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        c ^= b;
        // One bit per step: 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so
        // the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// The fallback text holds none of the messages the tests look for, so data that decodes without
// complaint fails them too. Exceptions of other types pass through.
std::string errorOf(const std::vector<uint8_t>& bytes) {
    try {
        PngCodec::decode(bytes);
    } catch (const ImageError& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(PngCodec, EncodeDecodeRoundTripKeepsEveryPixel) {
    const Texture2D t = gradient(37, 21);
    const std::vector<uint8_t> png = PngCodec::encode(t);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(PngCodec::decode(png), t);
}

TEST(PngCodec, FileRowsAreTopFirst) {
    // Top row red, bottom row green; the first row in the file is the top one.
    Texture2D t(1, 2);
    t.setPixel(0, 1, {255, 0, 0, 255});
    t.setPixel(0, 0, {0, 255, 0, 255});
    const Texture2D back = PngCodec::decode(PngCodec::encode(t));
    EXPECT_EQ(back.getPixel(0, 1), (Color32{255, 0, 0, 255}));
    // The first byte is the red of the top row's pixel; were the rows swapped it would be 0, from
    // the green one.
    EXPECT_EQ(back.toRgbaTopDown()[0], 255);
}

TEST(PngCodec, DecodeToSizeResizesOnlyWhenSizesDiffer) {
    const Texture2D t = gradient(8, 8);
    const auto png = PngCodec::encode(t);
    EXPECT_EQ(PngCodec::decodeToSize(png, 8, 8), t);
    const Texture2D scaled = PngCodec::decodeToSize(png, 4, 2);
    EXPECT_EQ(scaled.width(), 4);
    EXPECT_EQ(scaled.height(), 2);
    // The picture must match one scaled after decoding, pixel for pixel, not merely in size.
    EXPECT_EQ(scaled, t.resized(4, 2));
}

TEST(PngCodec, CorruptDataIsAClearError) {
    const auto png = PngCodec::encode(gradient(16, 16));
    EXPECT_NE(errorOf({}).find("invalid PNG data"), std::string::npos);
    EXPECT_NE(errorOf({'n', 'o', 't', ' ', 'p', 'n', 'g', '!', 0, 0, 0, 0}).find("invalid PNG data"), std::string::npos);
    // Cut short inside the image data.
    EXPECT_NE(errorOf(std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)))
                  .find("invalid PNG data"), std::string::npos);
    // A damaged byte inside the compressed data fails its checksum.
    std::vector<uint8_t> damaged = png;
    // The file ends with the 12 bytes of IEND, preceded by the 4-byte checksum of the image data,
    // so this offset falls just before that checksum, in the data it covers.
    damaged[png.size() - 20] ^= 0x5A;
    EXPECT_NE(errorOf(damaged).find("invalid PNG data"), std::string::npos);
    EXPECT_THROW(PngCodec::encode(Texture2D()), ImageError);
}

TEST(PngCodec, OversizedHeaderIsRefusedBeforeAllocating) {
    auto png = PngCodec::encode(gradient(4, 4));
    // IHDR: length at 8, type at 12, width at 16..19 (big-endian), CRC at 29..32.
    png[16] = 0x00; png[17] = 0x00; png[18] = 0x4E; png[19] = 0x20;  // 20000 wide
    // The checksum covers the chunk's type and its 13 data bytes, offsets 12 to 28, but not the
    // length. It must be made anew, or the decoder would stop at the bad checksum and never judge
    // the width, 0x4E20 = 20000.
    const uint32_t crc = crc32(std::vector<uint8_t>(png.begin() + 12, png.begin() + 29));
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    EXPECT_NE(errorOf(png).find("PNG size 20000 x 4 is not accepted"), std::string::npos) << errorOf(png);

    const auto small = PngCodec::encode(gradient(64, 64));
    // The caller's own limit counts as well: 64 x 64 is 4096 pixels, though neither side exceeds
    // 1000.
    EXPECT_THROW(PngCodec::decode(small, 1000), ImageError);
}
