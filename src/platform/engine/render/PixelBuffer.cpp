/*
 * Creates, reads and converts RGBA pixel buffers and moves them to and from PNG files. Files pass
 * through Texture2D, whose top-down conversions keep the row order right, and codec errors are
 * rethrown as RenderError so that callers have one type to catch.
 */
#include "engine/render/PixelBuffer.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/image/ImageError.h"
#include "engine/image/PngCodec.h"

#include "engine/render/RenderError.h"

namespace engine {

// Zero sizes are allowed and give no bytes; only negative ones throw.
PixelBuffer::PixelBuffer(int w, int h, Color32 fill) : width(w), height(h) {
    if (w < 0 || h < 0) throw RenderError("Invalid pixel buffer size");
    // Widened before multiplying, so the byte count is not computed in int.
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

Color32 PixelBuffer::atRow(int x, int row) const {
    if (x < 0 || row < 0 || x >= width || row >= height) throw RenderError("Pixel outside the buffer");
    // Four bytes a pixel: in a buffer 10 wide, x 3 in row 2 starts at byte 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelBuffer::setAtRow(int x, int row, Color32 c) {
    if (x < 0 || row < 0 || x >= width || row >= height) throw RenderError("Pixel outside the buffer");
    uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color32 greyscale(Color32 c) {
    const double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    // Rounds to nearest, so pure green (149.685) becomes 150; the cap keeps float error from
    // passing 255.
    const auto v = static_cast<uint8_t>(std::lround(std::min(l, 255.0)));
    return {v, v, v, c.a};
}

PixelBuffer greyscale(const PixelBuffer& pixels) {
    PixelBuffer out = pixels;
    // Stops before an incomplete last group; alpha is already right from the copy.
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        Color32 g = greyscale(Color32{out.rgba[i], out.rgba[i + 1], out.rgba[i + 2], out.rgba[i + 3]});
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = g.r;
    }
    return out;
}

void writePng(const PixelBuffer& pixels, const std::string& path) {
    if (pixels.empty()) throw RenderError("Cannot write an empty picture: " + path);
    std::vector<uint8_t> png;
    try {
        // Encoded before the file is opened, since opening truncates it: a failed encode leaves an
        // existing file as it was.
        png = PngCodec::encode(pixels.toTexture());
    } catch (const ImageError& e) {
        throw RenderError("Cannot encode PNG " + path + ": " + e.what());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closed before the check, so errors from the last buffered bytes count too. A failed open
    // also shows up here, as the stream stays in its failed state.
    out.close();
    if (!out) throw RenderError("Cannot write PNG " + path);
}

PixelBuffer readPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RenderError("Cannot read PNG " + path);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return PixelBuffer::fromTexture(PngCodec::decode(bytes));
    } catch (const ImageError& e) {
        throw RenderError("Cannot read PNG " + path + ": " + e.what());
    }
}

PixelBuffer PixelBuffer::fromTexture(const Texture2D& texture) {
    PixelBuffer out;
    out.width = texture.width();
    out.height = texture.height();
    out.rgba = texture.takeRgbaTopDown();
    return out;
}

Texture2D PixelBuffer::toTexture() const { return Texture2D::fromRgbaTopDown(width, height, rgba); }

}  // namespace engine
