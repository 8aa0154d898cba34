/*
 * Draws one scaled or rotated picture into a block of RGBA pixels. MergePlacedPicture finds the
 * target pixels under the picture's bounding box, maps each pixel centre back through the inverse
 * matrix into the picture, samples there and blends the result over what is present. Going from
 * target to source leaves no holes when the picture is enlarged or turned. Row 0 lies at the
 * frame's lowest y, and rows rise with world y.
 */
#include "gameplay/screens/CreateTexHelperMerge.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float InvByte = 1.0f / 255.0f;

inline uint8_t toByte(float v) {
    // Adding a half before truncation rounds to the nearest byte: 0.5 gives 128, and 1.0 gives
    // 255.5, which truncates to 255.
    v = std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint8_t>(v);
}

// Bilinear sample at texture coordinates (s, t) with clamped edges; the four
// channels in 0..1.
inline void sampleBilinear(const ConstRgbaPixels& src, float s, float t, float out[4]) {
    s = std::clamp(s, 0.0f, 1.0f), t = std::clamp(t, 0.0f, 1.0f);
    // Texel centres lie at half positions, hence the shift. At width 4, s = 0.5 gives fx = 1.5, an
    // even mix of texels 1 and 2; s = 0 gives -0.5, where both neighbours clamp to texel 0.
    const float fx = s * static_cast<float>(src.width) - 0.5f;
    const float fy = t * static_cast<float>(src.height) - 0.5f;
    // s, t lie in [0, 1], so fx, fy > -1 and the shifted truncation is a floor.
    const int32_t xi = static_cast<int32_t>(fx + 1.0f) - 1, yi = static_cast<int32_t>(fy + 1.0f) - 1;
    const float wx = fx - static_cast<float>(xi), wy = fy - static_cast<float>(yi);
    const int32_t maxX = src.width - 1, maxY = src.height - 1;
    const int32_t x0 = std::clamp(xi, 0, maxX), x1 = std::clamp(xi + 1, 0, maxX);
    const int32_t y0 = std::clamp(yi, 0, maxY), y1 = std::clamp(yi + 1, 0, maxY);
    const size_t stride = static_cast<size_t>(src.width) * 4;
    const uint8_t* r0 = src.data + static_cast<size_t>(y0) * stride;
    const uint8_t* r1 = src.data + static_cast<size_t>(y1) * stride;
    const uint8_t* p00 = r0 + static_cast<size_t>(x0) * 4;
    const uint8_t* p10 = r0 + static_cast<size_t>(x1) * 4;
    const uint8_t* p01 = r1 + static_cast<size_t>(x0) * 4;
    const uint8_t* p11 = r1 + static_cast<size_t>(x1) * 4;
    // Alpha first: a transparent sample needs no colour.
    for (int c = 3; c >= 0; --c) {
        const float top = static_cast<float>(p00[c]) + (static_cast<float>(p10[c]) - static_cast<float>(p00[c])) * wx;
        const float bottom = static_cast<float>(p01[c]) + (static_cast<float>(p11[c]) - static_cast<float>(p01[c])) * wx;
        out[c] = (top + (bottom - top) * wy) * InvByte;
        // The colour entries are left unwritten here, so the caller must test alpha before reading
        // them.
        if (c == 3 && out[3] <= 0.0f) return;
    }
}

}  // namespace

int64_t MergePlacedPicture(RgbaPixels target, const WorldRect& frame, const PlacedPicture& item, ConstRgbaPixels source) {
    // The negated comparisons also turn away NaN sizes, which a plain "<= 0" would let through.
    if (!target.data || !source.data || target.width <= 0 || target.height <= 0 || source.width <= 0 ||
        source.height <= 0 || !(frame.width > 0) || !(frame.height > 0) || !(item.rect.width > 0) ||
        !(item.rect.height > 0))
        return 0;
    const float det = item.m00 * item.m11 - item.m01 * item.m10;
    // A matrix that flattens the picture, such as one with a zero scale, has no inverse and covers
    // no area.
    if (!(std::fabs(det) > 1e-12f)) return 0;

    // Bounding box of the four world corners.
    const float lx[2] = {item.rect.x, item.rect.x + item.rect.width};
    const float ly[2] = {item.rect.y, item.rect.y + item.rect.height};
    float xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (float x : lx)
        for (float y : ly) {
            const float wx = item.m00 * x + item.m01 * y + item.tx;
            const float wy = item.m10 * x + item.m11 * y + item.ty;
            xMin = std::min(xMin, wx), xMax = std::max(xMax, wx);
            yMin = std::min(yMin, wy), yMax = std::max(yMax, wy);
        }
    const float wt = static_cast<float>(target.width), ht = static_cast<float>(target.height);
    // Converting an infinite or NaN float to an integer is undefined, so such a bound becomes 0.
    const auto lowIndex = [](float v) { return std::isfinite(v) ? static_cast<int64_t>(std::floor(v)) : int64_t{0}; };
    const auto highIndex = [](float v) { return std::isfinite(v) ? static_cast<int64_t>(std::ceil(v)) : int64_t{0}; };
    // Rounding outwards keeps partly covered pixels, and the limits keep the loops inside the
    // target. With a frame height of 10 at y 0 and 100 rows, 2.05 to 3.01 gives rows 20 up to but
    // not including 31.
    const int64_t rowBegin = std::max<int64_t>(0, lowIndex((yMin - frame.y) * ht / frame.height));
    const int64_t rowEnd = std::min<int64_t>(target.height, highIndex((yMax - frame.y) * ht / frame.height));
    const int64_t colBegin = std::max<int64_t>(0, lowIndex((xMin - frame.x) * wt / frame.width));
    const int64_t colEnd = std::min<int64_t>(target.width, highIndex((xMax - frame.x) * wt / frame.width));
    if (rowBegin >= rowEnd || colBegin >= colEnd) return 0;

    // World -> local, then local -> fractions of the rectangle, folded into
    // one affine map whose per-column step is constant.
    const float i00 = item.m11 / det, i01 = -item.m01 / det, i10 = -item.m10 / det, i11 = item.m00 / det;
    const float invW = 1.0f / item.rect.width, invH = 1.0f / item.rect.height;
    const float stepX = frame.width / wt, stepY = frame.height / ht;
    // The change in u and v for one column to the right. Unrotated at scale 1, an item 2 wide in a
    // frame 10 wide with 100 columns gets du = 0.1 / 2 = 0.05 and dv = 0.
    const float du = i00 * stepX * invW, dv = i10 * stepX * invH;
    const float uSpan = item.uMax - item.uMin, vSpan = item.vMax - item.vMin;
    const engine::Color c = item.color;
    const size_t stride = static_cast<size_t>(target.width) * 4;

    int64_t written = 0;
    float sample[4];
    for (int64_t j = rowBegin; j < rowEnd; ++j) {
        // The half addresses the pixel's centre. The translation is taken off here, so the inverse
        // needs only its four linear terms.
        const float wy = frame.y + (static_cast<float>(j) + 0.5f) * stepY - item.ty;
        const float wx0 = frame.x + (static_cast<float>(colBegin) + 0.5f) * stepX - item.tx;
        const float u0 = ((i00 * wx0 + i01 * wy) - item.rect.x) * invW;
        const float v0 = ((i10 * wx0 + i11 * wy) - item.rect.y) * invH;
        uint8_t* d = target.data + static_cast<size_t>(j) * stride + static_cast<size_t>(colBegin) * 4;
        for (int64_t k = colBegin; k < colEnd; ++k, d += 4) {
            // Stepped from the row start, not accumulated, so no drift over long rows.
            const float n = static_cast<float>(k - colBegin);
            const float u = u0 + du * n, v = v0 + dv * n;
            // The bounding box of a turned picture has corners the picture doesn't cover; their
            // fractions fall outside 0..1.
            if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
            sampleBilinear(source, item.uMin + uSpan * u, item.vMin + vSpan * v, sample);
            const float a = c.a * sample[3];
            // Skips pixels that would not change, and guards the colours that sampleBilinear
            // leaves unset at zero alpha.
            if (a <= 0.0f) continue;
            const float keep = 1.0f - a;
            // Source-over blending: white at alpha 0.5 over opaque black gives 128 in each colour,
            // while alpha becomes 0.5 + 0.5 = 1 and stays 255.
            d[0] = toByte(c.r * sample[0] * a + keep * static_cast<float>(d[0]) * InvByte);
            d[1] = toByte(c.g * sample[1] * a + keep * static_cast<float>(d[1]) * InvByte);
            d[2] = toByte(c.b * sample[2] * a + keep * static_cast<float>(d[2]) * InvByte);
            d[3] = toByte(a + keep * static_cast<float>(d[3]) * InvByte);
            ++written;
        }
    }
    return written;
}
