#include "engine/render/DirectDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

const std::vector<RowAlpha> kUnknownRows;

}  // namespace

void DirectDrawList::add(Draw draw, double top, double bottom, const std::shared_ptr<Texture>& texture) {
    // Rows beyond the shape's extent (a pixel of slack either way) cannot change.
    PixelBox& b = draw.box;
    if (std::isfinite(top) && std::isfinite(bottom)) {
        b.y0 = std::max(b.y0, static_cast<int>(std::clamp(std::floor(top) - 1, double(b.y0), double(b.y1))));
        b.y1 = std::min(b.y1, static_cast<int>(std::clamp(std::ceil(bottom) + 1, double(b.y0), double(b.y1))));
    }
    if (b.x1 <= b.x0 || b.y1 <= b.y0) return;
    if (texture) {
        draw.texture = texture.get();
        if (held_.empty() || held_.back() != texture) held_.push_back(texture);
    }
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
    add(d, box.y0, box.y1, nullptr);
}

void DirectDrawList::addQuad(const PixelBox& box, const ScreenQuad& quad, const std::shared_ptr<Texture>& texture) {
    Draw d;
    d.kind = Kind::Quad;
    d.box = box;
    d.quad = quad;
    // Made here, on the recording thread; bands only read it.
    if (texture && pixel::isWhite(quad.color)) d.premultiplied = texture->premultipliedTexels();
    add(d, quad.y0, quad.y1, texture);
}

void DirectDrawList::addTriangle(const PixelBox& box, const ScreenTriangle& triangle,
                                 const std::shared_ptr<Texture>& texture) {
    Draw d;
    d.kind = Kind::Triangle;
    d.box = box;
    d.triangle = triangle;
    const auto [top, bottom] = std::minmax({triangle.y[0], triangle.y[1], triangle.y[2]});
    add(d, top, bottom, texture);
}

void DirectDrawList::replay(const FrameSurface& frame, int rowBegin, int rowEnd, SoftwareQuadBlitter& blitter) const {
    for (const Draw& d : draws_) {
        if (d.box.y1 <= rowBegin || d.box.y0 >= rowEnd) continue;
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
                         d.texture ? d.texture->rowAlpha() : kUnknownRows, d.premultiplied);
            break;
        case Kind::Triangle:
            fillTriangle(frame, box, d.triangle, d.texture ? &d.texture->pixels() : nullptr);
            break;
        }
    }
}

void DirectDrawList::clear() {
    draws_.clear();
    held_.clear();
    firstRow_ = endRow_ = 0;
    pixels_ = 0;
}

}  // namespace engine
