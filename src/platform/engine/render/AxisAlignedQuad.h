#pragma once
// Recognises two triangles that together cover an upright rectangle in one
// colour, with texture coordinates that follow the axes (so the rectangle
// can be drawn by SoftwareQuadBlitter instead of a triangle rasteriser).
#include <SDL_render.h>

#include "engine/render/SoftwareQuadBlitter.h"

namespace engine {

// `corners`: the two triangles' vertices in order (frame pixels, top-left
// origin; tex_coord y counts from the top row). False when the pair is not
// such a rectangle (turned, skewed, overlapping, empty, or with colours or
// texture coordinates that vary other than along the axes).
bool asAxisAlignedQuad(const SDL_Vertex* const (&corners)[6], bool textured, ScreenQuad& out);

}  // namespace engine
