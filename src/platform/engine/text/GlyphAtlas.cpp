/*
 * Rasterises a glyph once per code point, size and style, copies its pixels onto a page and caches
 * where they landed. glyph() widens the page's range of dirty rows; texture() uploads that range
 * and clears it. A glyph therefore has to be requested before its page's texture is fetched.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Renderer.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {

const AtlasGlyph& GlyphAtlas::glyph(char32_t cp, int size, FontStyle style) {
    const auto key = std::make_tuple(cp, size, style.bold, style.italic);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    RasterGlyph raster = font_.rasterize(cp, size, style);
    AtlasGlyph g;
    if (!raster.pixels.empty()) {
        const int w = raster.pixels.width, h = raster.pixels.height;
        auto [page, px, py] = place(w, h);
        // Taken only after place(), which may append a page and so move the existing ones in
        // memory.
        Page& p = pages_[page];
        for (int row = 0; row < h; ++row)
            std::memcpy(&p.pixels.rgba[(static_cast<size_t>(py + row) * p.pixels.width + px) * 4],
                        &raster.pixels.rgba[static_cast<size_t>(row) * w * 4], static_cast<size_t>(w) * 4);
        // An empty range restarts at this glyph, since min with the reset value 0 would pull in
        // every row above. Otherwise ranges merge: rows 10 to 20 and 40 to 55 become 10 to 55.
        p.dirtyFirst = p.dirtyEnd > p.dirtyFirst ? std::min(p.dirtyFirst, py) : py;
        p.dirtyEnd = std::max(p.dirtyEnd, py + h);
        const float pw = static_cast<float>(p.pixels.width), ph = static_cast<float>(p.pixels.height);
        g.page = page;
        // Pixel rows count down from the top but v counts up, hence the flip: on a page 1024 high,
        // py = 1 and h = 31 give v = 1 - 32/1024 = 0.96875.
        g.uv = Rect{px / pw, 1.0f - (py + h) / ph, w / pw, h / ph};
        g.left = static_cast<float>(raster.left);
        g.top = static_cast<float>(raster.top);
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
    }
    // Inkless glyphs are cached too, with page -1. Map nodes do not move, so returned references
    // survive later insertions.
    return glyphs_.emplace(key, g).first->second;
}

std::tuple<int, int, int> GlyphAtlas::place(int w, int h) {
    const int need = w + kPadding, needH = h + kPadding;
    // Only the last page is tried; gaps left on earlier pages or shelves are not revisited.
    if (!pages_.empty()) {
        Page& p = pages_.back();
        if (p.cursorX + need > p.pixels.width) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.cursorX + need <= p.pixels.width && p.shelfY + needH <= p.pixels.height) {
            // Half the padding lies on each side: a picture 10 wide at cursor 0 covers x 1 to 10,
            // and the next one starts at 13.
            const int x = p.cursorX + kPadding / 2, y = p.shelfY + kPadding / 2;
            p.cursorX += need;
            p.shelfHeight = std::max(p.shelfHeight, needH);
            return {static_cast<int>(pages_.size()) - 1, x, y};
        }
    }
    Page fresh;
    // A page grows for an oversized picture: a width of 1100 gives a page 1102 wide.
    fresh.pixels = PixelBuffer(std::max(kPageSize, need), std::max(kPageSize, needH), Color32{255, 255, 255, 0});
    fresh.cursorX = need;
    fresh.shelfHeight = needH;
    pages_.push_back(std::move(fresh));
    return {static_cast<int>(pages_.size()) - 1, kPadding / 2, kPadding / 2};
}

std::shared_ptr<Texture> GlyphAtlas::texture(int page, Renderer& renderer) {
    Page& p = pages_.at(page);
    if (!p.texture || !p.texture->alive() || !p.texture->belongsTo(renderer)) {
        // Uploads the whole page, so pending dirty rows are covered as well.
        p.texture = renderer.createTexture(p.pixels);
    } else if (p.dirtyEnd > p.dirtyFirst) {
        // Only the rows of the glyphs added since (a page is 4 MB).
        p.texture->updateRows(p.pixels, p.dirtyFirst, p.dirtyEnd);
    }
    p.dirtyFirst = p.dirtyEnd = 0;
    return p.texture;
}

bool GlyphAtlas::textureReady(int page, const Renderer& renderer) const {
    const Page& p = pages_.at(page);
    return p.texture && p.texture->alive() && p.texture->belongsTo(renderer) && p.dirtyEnd <= p.dirtyFirst;
}

}  // namespace engine
