#pragma once
// Glyph pictures of one font packed into atlas pages (RGBA, white with alpha
// coverage) on shelves; pages upload to a renderer when first drawn.
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/PixelBuffer.h"
#include "engine/text/TextFont.h"

namespace engine {

class Renderer;
class Texture;
class TrueTypeFont;

struct AtlasGlyph {
    int page = -1;      // -1: no ink, nothing to draw
    Rect uv;            // v = 0 at the page's bottom row
    float left = 0;     // pen to the picture's left edge, pixels
    float top = 0;      // baseline to its top edge, pixels (y up)
    float width = 0;
    float height = 0;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kPadding = 2;  // keeps linear filtering from bleeding

    explicit GlyphAtlas(TrueTypeFont& font) : font_(font) {}

    // Rasterises the glyph on first use.
    const AtlasGlyph& glyph(char32_t codePoint, int size, FontStyle style);
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Glyphs rasterised so far (at every size and style).
    size_t glyphCount() const { return glyphs_.size(); }
    const PixelBuffer& pagePixels(int page) const { return pages_.at(page).pixels; }
    // The page's texture on `renderer`, created or refreshed when needed.
    std::shared_ptr<Texture> texture(int page, Renderer& renderer);
    // Whether texture() would hand the page over as it is: made on
    // `renderer` and holding every glyph placed on it.
    bool textureReady(int page, const Renderer& renderer) const;

private:
    struct Page {
        PixelBuffer pixels;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
        std::shared_ptr<Texture> texture;
        // Rows [dirtyFirst, dirtyEnd) changed since the texture last saw them.
        int dirtyFirst = 0, dirtyEnd = 0;
    };
    // Finds room for a w x h picture; returns the page and top-left position.
    std::tuple<int, int, int> place(int w, int h);

    TrueTypeFont& font_;
    std::vector<Page> pages_;
    std::map<std::tuple<char32_t, int, bool, bool>, AtlasGlyph> glyphs_;
};

}  // namespace engine
