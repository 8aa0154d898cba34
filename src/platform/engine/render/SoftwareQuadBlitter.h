#pragma once
// Draws upright rectangles (plain or textured, one colour) straight into an
// RGBA32 frame, for the headless software renderer: SDL's triangle filler
// costs far more per pixel than a span copy, and UI meshes are mostly such
// rectangles. Coordinates are frame pixels with the origin at the top-left.
//
// A pixel is drawn when its centre lies inside the rectangle; its texel is
// the one under that centre (nearest, no filtering). Colours multiply the
// texel and blend with straight alpha (see FrameSurface.h).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/FrameSurface.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

struct ScreenQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0 < x1, y0 < y1
    // Texture coordinates at the edges: u at x0 and x1, t (0 = top row) at y0 and y1.
    float u0 = 0, u1 = 1, t0 = 0, t1 = 1;
    Color32 color{255, 255, 255, 255};
};

// How a texture row's alpha looks, so spans can be copied or skipped unblended.
enum class RowAlpha : uint8_t { Transparent, Opaque, Mixed };
std::vector<RowAlpha> classifyRows(const PixelBuffer& pixels);
RowAlpha classifyRow(const PixelBuffer& pixels, int row);
// Each row's longest run of opaque texels, columns [first, end) (empty: none),
// so that a span sampling only those (the middle of a nine-slice panel whose
// rows have soft ends) is copied unblended too.
struct OpaqueRun {
    int32_t first = 0, end = 0;
};
std::vector<OpaqueRun> findOpaqueRuns(const PixelBuffer& pixels);

class SoftwareQuadBlitter {
public:
    // `texels` null: a plain fill in the quad's colour. `rows` (from
    // classifyRows, may be empty) lets opaque rows be copied unblended.
    // `premultiplied` and `opaqueRuns` (each may be null): the texels
    // premultiplied, as Texture::premultipliedTexels(), and findOpaqueRuns'
    // runs, used when the colour is white.
    void draw(const FrameSurface& frame, const PixelBox& area, const ScreenQuad& quad, const PixelBuffer* texels,
              const std::vector<RowAlpha>& rows, const uint32_t* premultiplied = nullptr,
              const OpaqueRun* opaqueRuns = nullptr);

private:
    std::vector<int32_t> columns_;  // texel column of each drawn pixel column
    std::vector<uint32_t> span_;    // one row of texels, times the colour, premultiplied
    std::vector<uint32_t> spanInverse_;  // 255 - their alpha
};

}  // namespace engine
