#pragma once
// PNG bytes to and from textures (through libpng). Decoding converts any PNG
// colour type to RGBA8.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/image/Texture2D.h"

namespace engine {

class PngCodec {
public:
    // Throws ImageError for an empty texture.
    static std::vector<uint8_t> encode(const Texture2D& texture);
    // Throws ImageError naming the problem for data that is not a readable
    // PNG, or whose size exceeds Texture2D::kMaxSize or maxPixels.
    static Texture2D decode(std::span<const uint8_t> png, size_t maxPixels = kDefaultMaxPixels);
    // The same, for a picture about to be drawn: the decoded top-down bytes
    // stay with it for its drawing copy (Texture2D::keepRgbaTopDown).
    static Texture2D decodeForDrawing(std::span<const uint8_t> png, size_t maxPixels = kDefaultMaxPixels);
    // Decodes, then resizes bilinearly to width x height when the picture's
    // own size differs.
    static Texture2D decodeToSize(std::span<const uint8_t> png, int width, int height);

    static constexpr size_t kDefaultMaxPixels = size_t{8192} * 8192;
};

}  // namespace engine
