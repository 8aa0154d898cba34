#pragma once
// Turns laid-out glyphs into UI meshes textured from the font's atlas, one
// mesh per atlas page. Each glyph is one quad in the image order
// (bottom-left, top-left, top-right, bottom-right; triangles 0-1-2, 2-3-0).
#include <optional>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TrueTypeFont;

struct TextMeshPart {
    int page = 0;  // GlyphAtlas page: font.atlas().texture(page, renderer)
    Mesh mesh;
};

// `rasterScale` is how many screen pixels one layout unit covers: glyphs are
// rasterised at size x rasterScale and drawn at 1 / rasterScale, so text stays
// sharp on scaled canvases. With `pixelPhase` (the screen position of the
// layout's origin, in pixels, for text that is neither turned nor skewed) each
// glyph quad starts on a whole pixel, so its texels map onto pixels one to
// one instead of being smeared over two rows or columns.
std::vector<TextMeshPart> buildTextMesh(const TextLayoutResult& layout, TrueTypeFont& font, float rasterScale = 1,
                                        std::optional<Vector2> pixelPhase = std::nullopt);

}  // namespace engine
