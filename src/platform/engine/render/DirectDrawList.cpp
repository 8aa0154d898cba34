/*
 * Records fills, quads and triangles as small structs and draws them later for a given range of
 * rows. Each public add function works out the bounds of its shape and goes through add(), which
 * narrows the box, drops covered draws and keeps the row range, pixel count and texture references
 * in step. replay() only reads the list, so threads may run it at once over separate rows, each
 * with a blitter of its own, as long as nothing is added or cleared meanwhile. Draws keep raw
 * pointers that held_ keeps valid, so replay has to come before clear().
 */
#include "engine/render/DirectDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

const std::vector<RowAlpha> kUnknownRows;

// Textures' premultiplied copies and opaque runs are made when first drawn:
// for a larger picture (drawn mostly once, one texel a pixel) that would cost
// its first frame more than later frames save.
constexpr int64_t kMostTexelsCopied = 512 * 512;

}  // namespace

namespace {

// [first, end) of the whole pixels in lo..hi with a pixel of slack either way, within [min, max).
void narrow(double lo, double hi, int& min, int& max) {
    // A bound that is not finite tells nothing, so the range stays as wide as it came in.
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    // Clamped while still a double, so a far-off position cannot overflow the int. With 10.3..20.6
    // in [0, 100), first becomes 9 and end 22.
    const int first = static_cast<int>(std::clamp(std::floor(lo) - 1, double(min), double(max)));
    const int end = static_cast<int>(std::clamp(std::ceil(hi) + 1, double(min), double(max)));
    min = first;
    // Reversed bounds give an empty range here, never a negative width.
    max = std::max(first, end);
}

bool inside(const PixelBox& b, const PixelBox& cover) {
    return b.x0 >= cover.x0 && b.x1 <= cover.x1 && b.y0 >= cover.y0 && b.y1 <= cover.y1;
}

}  // namespace

void DirectDrawList::add(Draw draw, double left, double top, double right, double bottom,
                         const std::shared_ptr<Texture>& texture, const PixelBox* cover) {
    PixelBox& b = draw.box;
    narrow(left, right, b.x0, b.x1);
    narrow(top, bottom, b.y0, b.y1);
    // Left before anything is dropped or held: a command that touches no pixel has no effect on
    // the list.
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    if (cover && cover->x1 > cover->x0 && cover->y1 > cover->y0) {
        draws_.erase(std::remove_if(draws_.begin(), draws_.end(),
                                    [&](const Draw& d) {
                                        // Earlier boxes include their slack pixels, so a draw goes
                                        // only when everything it might touch is replaced.
                                        if (!inside(d.box, *cover)) return false;
                                        pixels_ -= static_cast<int64_t>(d.box.x1 - d.box.x0) * (d.box.y1 - d.box.y0);
                                        return true;
                                    }),
                     draws_.end());
    }
    if (texture) {
        draw.texture = texture.get();
        // Compares with the last entry alone, so a run of draws from one texture holds it once.
        // Textures of dropped draws stay held until clear().
        if (held_.empty() || held_.back() != texture) held_.push_back(texture);
    }
    // Drops do not shrink the row range unless they empty the list; it may be wider than needed
    // but never misses a row.
    firstRow_ = draws_.empty() ? b.y0 : std::min(firstRow_, b.y0);
    endRow_ = draws_.empty() ? b.y1 : std::max(endRow_, b.y1);
    pixels_ += static_cast<int64_t>(b.x1 - b.x0) * (b.y1 - b.y0);
    draws_.push_back(draw);
}

void DirectDrawList::addFill(const PixelBox& box, Color32 color) {
    Draw d;
    d.kind = Kind::Fill;
    d.box = box;
    d.color = color;
    // The box serves as bounds and cover alike; the slack narrow() adds is clamped away at its own
    // edges.
    add(d, box.x0, box.y0, box.x1, box.y1, nullptr, &box);
}

void DirectDrawList::addQuad(const PixelBox& box, const ScreenQuad& quad, const std::shared_ptr<Texture>& texture) {
    Draw d;
    d.kind = Kind::Quad;
    d.box = box;
    d.quad = quad;
    // Made here, on the recording thread; bands only read them.
    if (texture && pixel::isWhite(quad.color) &&
        static_cast<int64_t>(texture->width()) * texture->height() <= kMostTexelsCopied) {
        d.premultiplied = texture->premultipliedTexels();
        d.opaqueRuns = texture->opaqueRuns();
    }
    // Opaque throughout: every pixel whose centre is inside is replaced.
    const std::vector<RowAlpha>& rows = texture ? texture->rowAlpha() : kUnknownRows;
    // An empty row list means the alpha is not known, so such a texture does not count as opaque.
    const bool opaque = quad.color.a == 255 && (!texture || (!rows.empty() && std::all_of(rows.begin(), rows.end(), [](RowAlpha r) {
                                                                 return r == RowAlpha::Opaque;
                                                             })));
    PixelBox cover;
    if (opaque && quad.x1 > quad.x0 && quad.y1 > quad.y0) {
        // The cover must hold only pixels sure to be replaced, so it goes by centres and is
        // tighter than the narrowed box: 10.3..20.6 covers [10, 21), not [9, 22).
        pixel::centreSpan(quad.x0, quad.x1, std::max(0, box.x0), box.x1, cover.x0, cover.x1);
        pixel::centreSpan(quad.y0, quad.y1, std::max(0, box.y0), box.y1, cover.y0, cover.y1);
    }
    add(d, quad.x0, quad.y0, quad.x1, quad.y1, texture, opaque ? &cover : nullptr);
}

void DirectDrawList::addTriangle(const PixelBox& box, const ScreenTriangle& triangle,
                                 const std::shared_ptr<Texture>& texture) {
    Draw d;
    d.kind = Kind::Triangle;
    d.box = box;
    d.triangle = triangle;
    // With a braced list minmax returns values, not references, so nothing dangles. A triangle
    // passes no cover and therefore drops no earlier draw.
    const auto [left, right] = std::minmax({triangle.x[0], triangle.x[1], triangle.x[2]});
    const auto [top, bottom] = std::minmax({triangle.y[0], triangle.y[1], triangle.y[2]});
    add(d, left, top, right, bottom, texture);
}

void DirectDrawList::replay(const FrameSurface& frame, int rowBegin, int rowEnd, SoftwareQuadBlitter& blitter) const {
    for (const Draw& d : draws_) {
        if (d.box.y1 <= rowBegin || d.box.y0 >= rowEnd) continue;
        // Only the box is cut to the band. The quad or triangle goes on whole, so its colours and
        // texture positions do not depend on where bands begin.
        PixelBox box = d.box;
        box.y0 = std::max(box.y0, rowBegin);
        box.y1 = std::min(box.y1, rowEnd);
        switch (d.kind) {
        case Kind::Fill: {
            const uint32_t colour = pixel::word(d.color);
            const int x0 = std::max(0, box.x0), x1 = std::min(frame.width, box.x1);
            for (int y = std::max(0, box.y0); y < std::min(frame.height, box.y1) && x1 > x0; ++y)
                std::fill_n(reinterpret_cast<uint32_t*>(frame.row(y)) + x0, x1 - x0, colour);
            break;
        }
        case Kind::Quad:
            blitter.draw(frame, box, d.quad, d.texture ? &d.texture->pixels() : nullptr,
                         d.texture ? d.texture->rowAlpha() : kUnknownRows, d.premultiplied, d.opaqueRuns);
            break;
        case Kind::Triangle:
            fillTriangle(frame, box, d.triangle, d.texture ? &d.texture->pixels() : nullptr);
            break;
        }
    }
}

// Compares addresses. The renderer asks this before a texture's pixels change, and replays first
// if the answer is yes.
bool DirectDrawList::holds(const Texture& texture) const {
    return std::any_of(held_.begin(), held_.end(), [&](const std::shared_ptr<Texture>& t) { return t.get() == &texture; });
}

void DirectDrawList::clear() {
    draws_.clear();
    held_.clear();
    firstRow_ = endRow_ = 0;
    pixels_ = 0;
}

}  // namespace engine
