/*
 * Draws an upright one-colour or textured rectangle straight into a frame's pixels, row by row,
 * and sorts texture rows by their alpha so that drawing can take cheaper paths. The per-row
 * results of classifyRows() and findOpaqueRuns() have the form draw() takes as its rows and
 * opaqueRuns. draw() cuts the rectangle to pixels, works out the texel column of each pixel once,
 * then skips, copies or blends each row. Its scratch vectors are members, so one blitter must not
 * draw on two threads at once.
 */
#include "engine/render/SoftwareQuadBlitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

using namespace pixel;

// The texel index under pixel centre i for an edge-to-edge mapping lo..hi -> c0..c1.
inline int texelAt(int i, double lo, double scale, double c0, int size) {
    // With lo = 10, scale = 0.25, c0 = 0 and size = 2, pixel 10 gives 0.125 * 2 = 0.25, texel 0,
    // and pixel 12 gives 1.25, texel 1. Clamping before the cast keeps a coordinate of exactly 1
    // on the last texel. size must be at least 1.
    const double c = c0 + ((i + 0.5) - lo) * scale;
    return static_cast<int>(std::clamp(std::floor(c * size), 0.0, size - 1.0));
}

// out[i] = row[columns[i]]; plain pointers, so the loop need not reload the
// vectors' storage after every store.
inline void gather(uint32_t* __restrict out, const uint32_t* __restrict row, const int32_t* __restrict columns, int n) {
    // out and row must not overlap, as __restrict promises, and each column must lie within the
    // row.
    for (int i = 0; i < n; ++i) out[i] = row[columns[i]];
}

}  // namespace

// Alphas 255, 255, 128 AND to 128 and OR to 255, so the row is Mixed. A row of zero width counts
// as Opaque.
RowAlpha classifyRow(const PixelBuffer& pixels, int row) {
    // Whole pixels ANDed and ORed (vectorises); the alpha byte tells.
    const uint8_t* p = pixels.rgba.data() + static_cast<size_t>(row) * pixels.width * 4;
    uint32_t all = ~0u, any = 0;
    for (int x = 0; x < pixels.width; ++x) {
        uint32_t word;
        std::memcpy(&word, p + x * 4, 4);
        all &= word;
        any |= word;
    }
    uint8_t allBytes[4], anyBytes[4];
    std::memcpy(allBytes, &all, 4);
    std::memcpy(anyBytes, &any, 4);
    return allBytes[3] == 255 ? RowAlpha::Opaque : anyBytes[3] == 0 ? RowAlpha::Transparent : RowAlpha::Mixed;
}

std::vector<RowAlpha> classifyRows(const PixelBuffer& pixels) {
    std::vector<RowAlpha> rows(static_cast<size_t>(std::max(0, pixels.height)), RowAlpha::Mixed);
    for (int row = 0; row < pixels.height; ++row) rows[row] = classifyRow(pixels, row);
    return rows;
}

// Keeps the longest run of alpha 255 in each row, end exclusive; of equal runs the first stays.
// Alphas 255, 0, 255, 255 give runs 0..1 and 2..4, and the second wins.
std::vector<OpaqueRun> findOpaqueRuns(const PixelBuffer& pixels) {
    std::vector<OpaqueRun> runs(static_cast<size_t>(std::max(0, pixels.height)));
    for (int row = 0; row < pixels.height; ++row) {
        const uint8_t* p = pixels.rgba.data() + static_cast<size_t>(row) * pixels.width * 4;
        OpaqueRun& best = runs[static_cast<size_t>(row)];
        for (int x = 0; x < pixels.width;) {
            if (p[x * 4 + 3] != 255) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < pixels.width && p[x * 4 + 3] == 255) ++x;
            if (x - first > best.end - best.first) best = OpaqueRun{first, x};
        }
    }
    return runs;
}

void SoftwareQuadBlitter::draw(const FrameSurface& frame, const PixelBox& area, const ScreenQuad& q,
                               const PixelBuffer* texels, const std::vector<RowAlpha>& rows,
                               const uint32_t* premultiplied, const OpaqueRun* opaqueRuns) {
    // Written as negations so that NaN edges are turned away too; past this point the divisions
    // below have a divisor above zero.
    if (!(q.x1 > q.x0) || !(q.y1 > q.y0)) return;
    const int minX = std::max(0, area.x0), maxX = std::min(frame.width, area.x1);
    const int minY = std::max(0, area.y0), maxY = std::min(frame.height, area.y1);
    int px0, px1, py0, py1;
    centreSpan(q.x0, q.x1, minX, maxX, px0, px1);
    centreSpan(q.y0, q.y1, minY, maxY, py0, py1);
    if (px1 <= px0 || py1 <= py0) return;
    const int n = px1 - px0;

    if (!texels || texels->empty()) {
        for (int y = py0; y < py1; ++y) fillRow(frame.row(y) + static_cast<size_t>(px0) * 4, n, q.color);
        return;
    }

    const int tw = texels->width, th = texels->height;
    // Measured from the uncut edges, so clipping hides part of the picture without shifting it. A
    // mirrored rectangle gets a negative scale.
    const double xScale = (static_cast<double>(q.u1) - q.u0) / (static_cast<double>(q.x1) - q.x0);
    const double yScale = (static_cast<double>(q.t1) - q.t0) / (static_cast<double>(q.y1) - q.y0);
    columns_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) columns_[i] = texelAt(px0 + i, q.x0, xScale, q.u0, tw);
    // Columns such as 4, 5, 6 can be read straight from the texture row; mirrored or scaled ones
    // must be gathered.
    bool contiguous = true;
    for (int i = 1; i < n && contiguous; ++i) contiguous = columns_[i] == columns_[0] + i;
    // Mirroring can put the largest column first, so both ends are searched for. n is at least 1
    // here, so both iterators are valid.
    const auto [firstColumn, lastColumn] = std::minmax_element(columns_.begin(), columns_.end());
    const int minColumn = *firstColumn, maxColumn = *lastColumn;

    const Color32 c = q.color;
    const bool white = isWhite(c);
    const uint32_t colour = word(c);
    if (c.a == 0) return;
    span_.resize(static_cast<size_t>(n));
    spanInverse_.resize(static_cast<size_t>(n));
    bool spanOpaque = false;
    // -1 matches no texel row, so the first row drawn can't reuse anything.
    int spanRow = -1, copiedRow = -1;
    const uint8_t* copiedPixels = nullptr;
    for (int y = py0; y < py1; ++y) {
        const int ty = texelAt(y, q.y0, yScale, q.t0, th);
        // Without row classes every row counts as Mixed, which still draws correctly by blending.
        RowAlpha kind = rows.empty() ? RowAlpha::Mixed : rows[ty];
        if (kind == RowAlpha::Transparent) continue;
        // Columns 3 to 9 inside a run 2..10 pass, since 9 < 10.
        if (kind == RowAlpha::Mixed && opaqueRuns && opaqueRuns[ty].first <= minColumn && maxColumn < opaqueRuns[ty].end)
            kind = RowAlpha::Opaque;  // only opaque texels sampled
        const uint8_t* src = texels->rgba.data() + static_cast<size_t>(ty) * tw * 4;
        uint8_t* dst = frame.row(y) + static_cast<size_t>(px0) * 4;
        if (white && kind == RowAlpha::Opaque) {
            // The source is a frame row this same call has finished, so it still holds the copied
            // texels.
            if (ty == copiedRow) {
                // An enlarged picture repeats the row just drawn.
                std::memcpy(dst, copiedPixels, static_cast<size_t>(n) * 4);
            } else if (contiguous) {
                std::memcpy(dst, src + static_cast<size_t>(columns_[0]) * 4, static_cast<size_t>(n) * 4);
            } else {
                gather(reinterpret_cast<uint32_t*>(dst), reinterpret_cast<const uint32_t*>(src), columns_.data(), n);
            }
            copiedRow = ty;
            copiedPixels = dst;
            continue;
        }
        if (white && premultiplied) {
            // Premultiplied once for the texture: blended straight from its
            // row, or from the row's texels gathered once per texel row.
            const uint32_t* pre = premultiplied + static_cast<size_t>(ty) * tw;
            if (contiguous) {
                pre += columns_[0];
            } else {
                // spanRow also serves the tinted path below, but white and premultiplied stay
                // fixed during a call, so span_ never mixes the two kinds of content.
                if (ty != spanRow)
                    gather(span_.data(), pre, columns_.data(), n);
                spanRow = ty;
                pre = span_.data();
            }
            blendPremultipliedSpan(reinterpret_cast<uint32_t*>(dst), pre, n);
            continue;
        }
        // The row's texels (times the colour) premultiplied, made once per
        // texel row (an enlarged picture repeats each row), then blended.
        if (ty != spanRow) {
            gather(span_.data(), reinterpret_cast<const uint32_t*>(src), columns_.data(), n);
            premultiplySpan(span_.data(), colour, n, span_.data(), spanInverse_.data());
            // An inverse of zero marks a pixel that hides what is beneath it. If the OR of all is
            // zero, the whole span can be copied instead of blended.
            uint32_t anyClear = 0;
            for (int i = 0; i < n; ++i) anyClear |= spanInverse_[i];
            spanRow = ty;
            spanOpaque = anyClear == 0;
        }
        if (spanOpaque) std::memcpy(dst, span_.data(), static_cast<size_t>(n) * 4);
        else blendSpan(reinterpret_cast<uint32_t*>(dst), span_.data(), spanInverse_.data(), n);
    }
}

}  // namespace engine
