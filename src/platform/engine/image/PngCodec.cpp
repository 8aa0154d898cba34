/*
 * Converts between PNG bytes and textures with libpng's simplified API. Both decoding entry points
 * that return a picture at its own size share one helper, which checks the header's dimensions
 * before allocating pixels and yields top-down RGBA; the texture class then flips the rows.
 * Failures surface as ImageError, with libpng's message where it has one.
 */
#include "engine/image/PngCodec.h"

#include <png.h>

#include <string>

#include "engine/image/ImageError.h"

namespace engine {

namespace {

// Frees libpng's state on every path out.
struct PngImage {
    png_image image{};
    // libpng's simplified calls require the version to be set and the rest of the structure to be
    // zero before first use.
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    std::string message() const { return image.message[0] ? image.message : "unknown libpng error"; }
};

}  // namespace

std::vector<uint8_t> PngCodec::encode(const Texture2D& texture) {
    if (texture.empty()) throw ImageError("cannot encode an empty texture as PNG");
    const std::vector<uint8_t> rgba = texture.toRgbaTopDown();
    PngImage png;
    png.image.width = static_cast<png_uint_32>(texture.width());
    png.image.height = static_cast<png_uint_32>(texture.height());
    png.image.format = PNG_FORMAT_RGBA;
    // One pass into a buffer of libpng's worst-case size (asking for the exact
    // size first would compress the picture twice).
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png.image);
    // `size` goes in as the buffer's capacity and comes back as the number of bytes written, to
    // which the vector is then cut.
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw ImageError("PNG encoding failed: " + png.message());
    out.resize(size);
    return out;
}

namespace {

// The picture's size and its RGBA bytes, top row first.
struct DecodedRgba {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

DecodedRgba decodeRgba(std::span<const uint8_t> data, size_t maxPixels) {
    if (data.empty()) throw ImageError("invalid PNG data: no bytes");
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size()))
        throw ImageError("invalid PNG data: " + png.message());
    const auto w = png.image.width, h = png.image.height;
    // Checked before the pixel buffer is allocated, so a small file declaring huge dimensions
    // costs no memory. With the default limit of 67108864 pixels, 16384 x 4096 just passes and
    // 16384 x 4097 is refused, although both sides are within kMaxSize.
    if (w == 0 || h == 0 || w > static_cast<png_uint_32>(Texture2D::kMaxSize) ||
        h > static_cast<png_uint_32>(Texture2D::kMaxSize) || static_cast<size_t>(w) * h > maxPixels)
        throw ImageError("PNG size " + std::to_string(w) + " x " + std::to_string(h) + " is not accepted");
    // Must be set before PNG_IMAGE_SIZE, which depends on the format: a 10 x 10 picture needs 400
    // bytes as RGBA.
    png.image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, rgba.data(), 0, nullptr))
        throw ImageError("invalid PNG data: " + png.message());
    return {static_cast<int>(w), static_cast<int>(h), std::move(rgba)};
}

}  // namespace

Texture2D PngCodec::decode(std::span<const uint8_t> data, size_t maxPixels) {
    const DecodedRgba d = decodeRgba(data, maxPixels);
    return Texture2D::fromRgbaTopDown(d.width, d.height, d.rgba);
}

Texture2D PngCodec::decodeForDrawing(std::span<const uint8_t> data, size_t maxPixels) {
    DecodedRgba d = decodeRgba(data, maxPixels);
    // The texture copies its pixels from the buffer first; only then may the buffer be moved into
    // it.
    Texture2D t = Texture2D::fromRgbaTopDown(d.width, d.height, d.rgba);
    t.keepRgbaTopDown(std::move(d.rgba));
    return t;
}

Texture2D PngCodec::decodeToSize(std::span<const uint8_t> data, int width, int height) {
    Texture2D t = decode(data);
    // A matching picture is returned as decoded, which avoids a second pixel buffer and a sampling
    // pass.
    if (t.width() == width && t.height() == height) return t;
    return t.resized(width, height);
}

}  // namespace engine
