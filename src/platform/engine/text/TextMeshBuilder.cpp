#include "engine/text/TextMeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {

namespace {

// The layout coordinate near `v` whose screen position is a whole pixel.
float snapped(float v, float phase, float scale) { return (std::round(phase + v * scale) - phase) / scale; }

}  // namespace

std::vector<TextMeshPart> buildTextMesh(const TextLayoutResult& layout, TrueTypeFont& font, float rasterScale,
                                        std::optional<Vector2> pixelPhase) {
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
        // Atlas pixels to layout units; on the pixel grid one atlas pixel is
        // exactly one screen pixel.
        const float k = pixelPhase ? 1.0f / rasterScale : g.size * 1.0f / rasterSize;
        float x0 = g.origin.x + a.left * k;
        float y1 = g.origin.y + a.top * k;
        if (pixelPhase) {
            x0 = snapped(x0, pixelPhase->x, rasterScale);
            y1 = snapped(y1, pixelPhase->y, rasterScale);
        }
        const float x1 = x0 + a.width * k, y0 = y1 - a.height * k;
        part->mesh.addQuad(Rect{x0, y0, x1 - x0, y1 - y0}, g.color, a.uv);
    }
    return parts;
}

}  // namespace engine
