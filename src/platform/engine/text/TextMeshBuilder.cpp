#include "engine/text/TextMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {

std::vector<TextMeshPart> buildTextMesh(const TextLayoutResult& layout, TrueTypeFont& font, float rasterScale) {
    if (!(rasterScale > 0)) rasterScale = 1;
    std::vector<TextMeshPart> parts;
    for (const LaidOutGlyph& g : layout.glyphs) {
        const int rasterSize = std::max(1, static_cast<int>(std::lround(g.size * rasterScale)));
        const AtlasGlyph& a = font.atlas().glyph(g.codePoint, rasterSize, g.style);
        if (a.page < 0) continue;
        auto part = std::find_if(parts.begin(), parts.end(), [&](const TextMeshPart& p) { return p.page == a.page; });
        if (part == parts.end()) {
            parts.push_back(TextMeshPart{a.page, {}});
            part = parts.end() - 1;
        }
        const float k = g.size * 1.0f / rasterSize;  // atlas pixels to layout units
        const float x0 = g.origin.x + a.left * k, x1 = x0 + a.width * k;
        const float y1 = g.origin.y + a.top * k, y0 = y1 - a.height * k;
        part->mesh.addQuad(Rect{x0, y0, x1 - x0, y1 - y0}, g.color, a.uv);
    }
    return parts;
}

}  // namespace engine
