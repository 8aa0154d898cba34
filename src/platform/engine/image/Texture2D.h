#pragma once
// A CPU texture of RGBA8 pixels. Coordinates follow the texture convention of
// the engine: x from the left, y from the bottom row; UV (0, 0) is the
// bottom-left corner, (1, 1) the top-right.
#include <cstdint>
#include <string>
#include <vector>
#include <utility>

#include "engine/math/Color.h"

namespace engine {

class Texture2D {
public:
    // Largest width or height accepted.
    static constexpr int kMaxSize = 16384;

    Texture2D() = default;
    // Large pixel buffers are freed on a worker (PixelRelease).
    ~Texture2D();
    Texture2D(const Texture2D& o);
    Texture2D(Texture2D&&) noexcept = default;
    Texture2D& operator=(const Texture2D& o);
    Texture2D& operator=(Texture2D&& o) noexcept;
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

    // A decoder holding the picture's top-down bytes may leave them with it,
    // so that the drawing copy made later takes them instead of flipping the
    // rows back (for a large picture that copy costs a frame milliseconds).
    // They are handed over once, dropped by any change of the pixels and
    // never copied with the picture. Throws ImageError for another size.
    void keepRgbaTopDown(std::vector<uint8_t> rgba);
    // The kept bytes (then no longer kept), else toRgbaTopDown().
    std::vector<uint8_t> takeRgbaTopDown() const;

    // The picture's name: its file name without the extension when it was
    // loaded from a picture file, else empty (or what the maker set).
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // False for a picture meant for drawing only (on a device its pixels
    // live on the graphics side): game code reads it through a copy.
    bool isReadable() const { return readable_; }
    void setReadable(bool readable) { readable_ = readable; }

    // Same size and pixels (the name and the readable mark are not compared).
    bool operator==(const Texture2D& o) const {
        return width_ == o.width_ && height_ == o.height_ && pixels_ == o.pixels_;
    }

private:
    // One channel of the bilinear sample in 0..255.
    void sampleBytes(float u, float v, float out[4]) const;
    size_t index(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
    mutable std::vector<uint8_t> keptTopDown_;
    std::string name_;
    bool readable_ = true;
};

}  // namespace engine
