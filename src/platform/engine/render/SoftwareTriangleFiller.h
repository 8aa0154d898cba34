#pragma once
// Draws triangles (plain or textured, any shape, corner colours blended
// linearly) straight into an RGBA32 frame, for the headless software
// renderer; upright one-colour rectangles take SoftwareQuadBlitter's quicker
// spans. Frame pixels, top-left origin.
//
// A pixel is drawn when its centre lies inside the triangle; on an edge, the
// pixel belongs to the triangle on the edge's right (and on a horizontal
// edge, to the one below), so two triangles sharing an edge draw each pixel
// once. The texel is the one under the centre, the texture mapped linearly
// over the triangle (nearest, no filtering), the colour likewise (each
// channel rounded down); colour and blending as in FrameSurface.h.
#include "engine/math/Color.h"
#include "engine/render/FrameSurface.h"
#include "engine/render/PixelBuffer.h"

namespace engine {

struct ScreenTriangle {
    float x[3] = {}, y[3] = {};
    float u[3] = {}, t[3] = {};  // texture coordinates, t = 0 at the top row
    Color32 color[3] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}};
};

// `texels` null: a plain fill in the triangle's colours.
void fillTriangle(const FrameSurface& frame, const PixelBox& area, const ScreenTriangle& triangle,
                  const PixelBuffer* texels);

}  // namespace engine
