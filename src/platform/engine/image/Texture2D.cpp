/*
 * Stores pixels bottom row first and converts them to and from top-down RGBA bytes, besides
 * sampling and resizing them. Beside the pixels a texture may hold a second, top-down copy of the
 * same picture, which takeRgbaTopDown() hands over in place of a fresh conversion. That copy must
 * match the pixels, so the methods here that change pixels drop it. Discarded buffers go through
 * PixelRelease, so that large ones are not freed on the calling thread.
 */
#include "engine/image/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/image/ImageError.h"
#include "engine/image/PixelRelease.h"

namespace engine {

namespace {
// Zero is allowed and gives an empty texture.
void checkSize(int w, int h) {
    if (w < 0 || h < 0 || w > Texture2D::kMaxSize || h > Texture2D::kMaxSize)
        throw ImageError("invalid texture size " + std::to_string(w) + " x " + std::to_string(h));
}
}  // namespace

Texture2D::Texture2D(int width, int height, Color32 fill) : width_(width), height_(height) {
    // Must come before the multiplication below, where a negative size cast to size_t would become
    // enormous.
    checkSize(width, height);
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
}

Texture2D::~Texture2D() {
    PixelRelease::release(std::move(pixels_));
    PixelRelease::release(std::move(keptTopDown_));
}

// The kept top-down bytes are left behind; a copy converts its own pixels when asked for them.
Texture2D::Texture2D(const Texture2D& o)
    : width_(o.width_), height_(o.height_), pixels_(o.pixels_), name_(o.name_), readable_(o.readable_) {}

Texture2D& Texture2D::operator=(const Texture2D& o) {
    // The copy is built in full before the move assignment touches this texture, so a failed
    // allocation leaves it unchanged.
    if (this != &o) *this = Texture2D(o);
    return *this;
}

Texture2D& Texture2D::operator=(Texture2D&& o) noexcept {
    if (this == &o) return *this;
    // Released explicitly, because moving over the vectors would free the old buffers on this
    // thread.
    PixelRelease::release(std::move(pixels_));
    PixelRelease::release(std::move(keptTopDown_));
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = std::move(o.pixels_);
    keptTopDown_ = std::move(o.keptTopDown_);
    name_ = std::move(o.name_);
    readable_ = o.readable_;
    // The source has lost its pixels, so its size must become zero too for empty() and the bounds
    // check in index() to hold.
    o.width_ = o.height_ = 0;
    return *this;
}

size_t Texture2D::index(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw ImageError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a " +
                         std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    // In a texture 4 wide, pixel (2, 1) is element 1 * 4 + 2 = 6.
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
}

Color32 Texture2D::getPixel(int x, int y) const { return pixels_[index(x, y)]; }

void Texture2D::setPixel(int x, int y, Color32 c) {
    pixels_[index(x, y)] = c;
    // The kept bytes still show the old pixel and would otherwise be handed out by
    // takeRgbaTopDown().
    if (!keptTopDown_.empty()) PixelRelease::release(std::move(keptTopDown_));
}

void Texture2D::setPixels32(std::vector<Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw ImageError("setPixels32 with " + std::to_string(pixels.size()) + " pixels for a texture of " +
                         std::to_string(pixels_.size()));
    PixelRelease::release(std::move(pixels_));
    pixels_ = std::move(pixels);
    PixelRelease::release(std::move(keptTopDown_));
}

void Texture2D::sampleBytes(float u, float v, float out[4]) const {
    if (empty()) throw ImageError("sampling an empty texture");
    // The half moves from UV space to pixel centres. At width 4, u = 0.375 gives fx = 1, exactly
    // pixel 1, while u = 0.5 gives 1.5, an even mix of pixels 1 and 2.
    const float fx = u * static_cast<float>(width_) - 0.5f;
    const float fy = v * static_cast<float>(height_) - 0.5f;
    const float floorX = std::floor(fx), floorY = std::floor(fy);
    const float tx = fx - floorX, ty = fy - floorY;
    // Clamped while still a float, since converting a float outside int's range is undefined. At u
    // = 0 the neighbours -1 and 0 both become 0, so the blend yields the edge pixel whatever its
    // weight.
    auto clampX = [&](float x) { return static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(width_ - 1))); };
    auto clampY = [&](float y) { return static_cast<int>(std::clamp(y, 0.0f, static_cast<float>(height_ - 1))); };
    const int x0 = clampX(floorX), x1 = clampX(floorX + 1);
    const int y0 = clampY(floorY), y1 = clampY(floorY + 1);
    const Color32 c00 = pixels_[index(x0, y0)], c10 = pixels_[index(x1, y0)];
    const Color32 c01 = pixels_[index(x0, y1)], c11 = pixels_[index(x1, y1)];
    // Takes bottom-left, bottom-right, top-left and top-right: blends each row by tx, then the two
    // results by ty. The result stays a float, so that rounding happens once, in the caller.
    auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        const float bottom = a + (b - a) * tx;
        const float top = c + (d - c) * tx;
        return bottom + (top - bottom) * ty;
    };
    out[0] = mix(c00.r, c10.r, c01.r, c11.r);
    out[1] = mix(c00.g, c10.g, c01.g, c11.g);
    out[2] = mix(c00.b, c10.b, c01.b, c11.b);
    out[3] = mix(c00.a, c10.a, c01.a, c11.a);
}

Color Texture2D::getPixelBilinear(float u, float v) const {
    float s[4];
    sampleBytes(u, v, s);
    return {s[0] / 255.0f, s[1] / 255.0f, s[2] / 255.0f, s[3] / 255.0f};
}

Texture2D Texture2D::resized(int width, int height) const {
    Texture2D out(width, height);
    // A zero target size returns before the source is looked at, so an empty texture can be
    // resized to an empty one without an error.
    if (out.empty()) return out;
    if (empty()) throw ImageError("resizing an empty texture");
    // Adding 0.5 before the truncating cast rounds to nearest: 127.6 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
        for (int x = 0; x < width; ++x) {
            // Halving a width of 4 puts target pixel 0 at u = 0.25, which is fx = 0.5 in the
            // source: the average of pixels 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            float s[4];
            sampleBytes(u, v, s);
            out.pixels_[out.index(x, y)] = {byte(s[0]), byte(s[1]), byte(s[2]), byte(s[3])};
        }
    }
    return out;
}

// Colour32 is four bytes r, g, b, a: whole rows are copied (a first draw
// of a big picture converts a million pixels).
static_assert(sizeof(Color32) == 4, "Color32 must be the four RGBA bytes");

std::vector<uint8_t> Texture2D::toRgbaTopDown() const {
    // Rows appended to reserved storage: filling the buffer with zeros first
    // cost a large picture as much again as the copy.
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = height_ - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const uint8_t*>(pixels_.data() + static_cast<size_t>(y) * width_);
        out.insert(out.end(), row, row + rowBytes);
    }
    return out;
}

// Only the byte count is checked. The caller must pass the same picture as the pixels, since these
// bytes are later returned in their place.
void Texture2D::keepRgbaTopDown(std::vector<uint8_t> rgba) {
    if (rgba.size() != pixels_.size() * 4)
        throw ImageError("RGBA buffer of " + std::to_string(rgba.size()) + " bytes kept with a " +
                         std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    keptTopDown_ = std::move(rgba);
}

std::vector<uint8_t> Texture2D::takeRgbaTopDown() const {
    if (keptTopDown_.empty()) return toRgbaTopDown();
    // The member is mutable, so this const call changes the texture: the next call finds nothing
    // kept and converts the pixels.
    return std::exchange(keptTopDown_, {});
}

Texture2D Texture2D::fromRgbaTopDown(int width, int height, const std::vector<uint8_t>& rgba) {
    Texture2D t(width, height);
    // This check keeps the row copies below within the source buffer.
    if (rgba.size() != t.pixels_.size() * 4)
        throw ImageError("RGBA buffer of " + std::to_string(rgba.size()) + " bytes for a " + std::to_string(width) +
                         " x " + std::to_string(height) + " texture");
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // With height 3, source rows 0, 1 and 2 land in texture rows 2, 1 and 0.
    for (int y = height - 1, row = 0; y >= 0; --y, ++row)
        std::memcpy(t.pixels_.data() + static_cast<size_t>(y) * width, rgba.data() + row * rowBytes, rowBytes);
    return t;
}

}  // namespace engine
