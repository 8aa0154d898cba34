#pragma once
// RGBA8 pixels, rows stored top row first (as in PNG files).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/Texture2D.h"
#include "engine/math/Color.h"

namespace engine {

struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    PixelBuffer() = default;
    PixelBuffer(int w, int h, Color32 fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    // `row` counts from the top.
    Color32 atRow(int x, int row) const;
    void setAtRow(int x, int row, Color32 c);
    // Screen convention: y counts from the bottom.
    Color32 atScreen(int x, int y) const { return atRow(x, height - 1 - y); }

    // Bridges to the engine's CPU texture (which stores the bottom row first).
    static PixelBuffer fromTexture(const Texture2D& texture);
    Texture2D toTexture() const;
};

// Luminance 0.299 R + 0.587 G + 0.114 B, alpha kept.
Color32 greyscale(Color32 c);
PixelBuffer greyscale(const PixelBuffer& pixels);

// PNG files (libpng through PngCodec); both throw RenderError naming the path.
void writePng(const PixelBuffer& pixels, const std::string& path);
PixelBuffer readPng(const std::string& path);

}  // namespace engine
