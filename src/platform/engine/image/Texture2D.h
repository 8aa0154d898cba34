#pragma once
// A CPU texture of RGBA8 pixels. Coordinates follow the texture convention of
// the engine: x from the left, y from the bottom row; UV (0, 0) is the
// bottom-left corner, (1, 1) the top-right.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture2D {
public:
    // Largest width or height accepted.
    static constexpr int kMaxSize = 16384;

    Texture2D() = default;
    // Throws ImageError for a negative or too large size.
    Texture2D(int width, int height, Color32 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // Throw ImageError outside the texture.
    Color32 getPixel(int x, int y) const;
    void setPixel(int x, int y, Color32 c);

    // All pixels, bottom row first, left to right.
    const std::vector<Color32>& getPixels32() const { return pixels_; }
    // Replaces all pixels (bottom row first); the count must match.
    void setPixels32(std::vector<Color32> pixels);

    // Bilinear sample at UV, clamped to the edge pixels. Pixel centres sit at
    // ((x + 0.5) / width, (y + 0.5) / height).
    Color getPixelBilinear(float u, float v) const;

    // A copy of the given size, each pixel sampled bilinearly at its centre.
    Texture2D resized(int width, int height) const;

    // RGBA8 bytes with the top row first (the order of picture files and
    // screen buffers), and back.
    std::vector<uint8_t> toRgbaTopDown() const;
    static Texture2D fromRgbaTopDown(int width, int height, const std::vector<uint8_t>& rgba);

    bool operator==(const Texture2D&) const = default;

private:
    // One channel of the bilinear sample in 0..255.
    void sampleBytes(float u, float v, float out[4]) const;
    size_t index(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine
