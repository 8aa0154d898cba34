/*
 * Turns an ImageMeshInput into geometry added to a mesh, with one builder for each way of drawing.
 * Simple and filled pictures take their rectangle from imageDrawingRect, which can shrink it to
 * the sprite's proportions; bordered sliced and tiled ones use the whole rectangle and get their
 * border sizes from adjustedBorders. A partial radial fill is cut out of a unit square with the
 * polygon clipping of MeshSlicing, while the other shapes are axis-aligned quads. The builders
 * keep no state between calls.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/MeshSlicing.h"

namespace engine {

namespace {

// Compared with the number of centre tiles. A 200 by 200 grid has 40000, so both tile sides grow
// by sqrt(40000 / 16384) = 1.5625 and the grid becomes 128 by 128.
constexpr int kMaxTiles = 16384;

void quad(Mesh& mesh, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color32 c) {
    mesh.addQuad(UIVertex{{x0, y0, 0}, c, {u0, v0}}, UIVertex{{x0, y1, 0}, c, {u0, v1}},
                 UIVertex{{x1, y1, 0}, c, {u1, v1}}, UIVertex{{x1, y0, 0}, c, {u1, v0}});
}

// Borders in local units, both of a pair scaled down when they do not fit.
Vector4 adjustedBorders(const ImageMeshInput& in) {
    Vector4 b{in.border.x * in.unitsPerPixel, in.border.y * in.unitsPerPixel, in.border.z * in.unitsPerPixel,
              in.border.w * in.unitsPerPixel};
    const float w = std::fabs(in.rect.width), h = std::fabs(in.rect.height);
    // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5: they keep their
    // proportion and meet, leaving no middle.
    if (b.x + b.z > w && b.x + b.z > 0) {
        const float k = w / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > h && b.y + b.w > 0) {
        const float k = h / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    return b;
}

}  // namespace

Rect imageDrawingRect(const ImageMeshInput& in) {
    Rect r = in.rect;
    if (!in.preserveAspect || !in.hasSprite || in.spriteSize.x <= 0 || in.spriteSize.y <= 0 || r.height == 0 ||
        r.width == 0)
        return r;
    const float ratio = in.spriteSize.x / in.spriteSize.y;
    const float rectRatio = r.width / r.height;
    if (ratio > rectRatio) {
        const float h = r.width / ratio;
        // The pivot splits the freed height, so this has to run before the height is overwritten.
        // A 200 by 100 sprite in a 100 by 100 rectangle gets h = 50, and a pivot of 0.5 lifts y by
        // 25.
        r.y += (r.height - h) * in.pivot.y;
        r.height = h;
    } else {
        const float w = r.height * ratio;
        r.x += (r.width - w) * in.pivot.x;
        r.width = w;
    }
    return r;
}

void buildSimpleImage(Mesh& mesh, const ImageMeshInput& in) {
    const Rect r = imageDrawingRect(in);
    const Vector4 uv = in.outerUV;
    quad(mesh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.x, uv.y, uv.z, uv.w, in.color);
}

void buildSlicedImage(Mesh& mesh, const ImageMeshInput& in) {
    if (!in.hasSprite || (in.border.x <= 0 && in.border.y <= 0 && in.border.z <= 0 && in.border.w <= 0)) {
        ImageMeshInput plain = in;
        // A sliced image fills its rectangle even when the sprite has no borders, so the copy
        // drops the aspect setting.
        plain.preserveAspect = false;
        buildSimpleImage(mesh, plain);
        return;
    }
    const Vector4 b = adjustedBorders(in);
    const Rect& r = in.rect;
    // Four grid lines on each axis bound nine pieces. Entry k of xs and ys belongs to entry k of
    // us and vs, so the corners keep the border size while the pieces between them stretch.
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const float us[4] = {in.outerUV.x, in.innerUV.x, in.innerUV.z, in.outerUV.z};
    const float vs[4] = {in.outerUV.y, in.innerUV.y, in.innerUV.w, in.outerUV.w};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            if (!in.fillCenter && x == 1 && y == 1) continue;
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;  // empty piece (border of 0)
            quad(mesh, xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1], in.color);
        }
}

void buildTiledImage(Mesh& mesh, const ImageMeshInput& in) {
    if (!in.hasSprite) {
        buildSimpleImage(mesh, in);
        return;
    }
    const Vector4 b = adjustedBorders(in);
    const Rect& r = in.rect;
    const float x0 = r.xMin(), x1 = r.xMin() + b.x, x2 = r.xMax() - b.z, x3 = r.xMax();
    const float y0 = r.yMin(), y1 = r.yMin() + b.y, y2 = r.yMax() - b.w, y3 = r.yMax();
    float tileW = (in.spriteSize.x - in.border.x - in.border.z) * in.unitsPerPixel;
    float tileH = (in.spriteSize.y - in.border.y - in.border.w) * in.unitsPerPixel;
    // Borders that use up the whole sprite leave no tile, so one stretched tile spans the middle.
    // The small floor keeps the divisions by tile size valid when the middle is empty too.
    if (tileW <= 0) tileW = std::max(x2 - x1, 1e-3f);
    if (tileH <= 0) tileH = std::max(y2 - y1, 1e-3f);
    // Keep the mesh bounded: very small tiles over a large area get larger.
    const double count = std::ceil(std::max(0.0f, x2 - x1) / tileW) * std::ceil(std::max(0.0f, y2 - y1) / tileH);
    if (count > kMaxTiles) {
        const float k = static_cast<float>(std::sqrt(count / kMaxTiles));
        tileW *= k;
        tileH *= k;
    }
    const Vector4 o = in.outerUV, i = in.innerUV;
    // Steps of one tile from `from` to `to`, the last one cut, with its UV end.
    auto steps = [](float from, float to, float tile, float uvFrom, float uvTo, auto&& fn) {
        for (float p = from; p < to - 1e-5f; p += tile) {
            const float end = std::min(p + tile, to);
            // With a tile of 40 over a length of 100 the pieces end at 40, 80 and 100; the last,
            // 20 long, gets the first half of the UV range.
            fn(p, end, uvFrom, uvFrom + (uvTo - uvFrom) * (end - p) / tile);
        }
    };
    const Color32 c = in.color;
    if (in.fillCenter)
        steps(y1, y2, tileH, i.y, i.w, [&](float ya, float yb, float va, float vb) {
            steps(x1, x2, tileW, i.x, i.z, [&](float xa, float xb, float ua, float ub) {
                quad(mesh, xa, ya, xb, yb, ua, va, ub, vb, c);
            });
        });
    // Edges repeat along their length in step with the centre.
    if (x1 > x0)
        steps(y1, y2, tileH, i.y, i.w, [&](float ya, float yb, float va, float vb) {
            quad(mesh, x0, ya, x1, yb, o.x, va, i.x, vb, c);
        });
    if (x3 > x2)
        steps(y1, y2, tileH, i.y, i.w, [&](float ya, float yb, float va, float vb) {
            quad(mesh, x2, ya, x3, yb, i.z, va, o.z, vb, c);
        });
    if (y1 > y0)
        steps(x1, x2, tileW, i.x, i.z, [&](float xa, float xb, float ua, float ub) {
            quad(mesh, xa, y0, xb, y1, ua, o.y, ub, i.y, c);
        });
    if (y3 > y2)
        steps(x1, x2, tileW, i.x, i.z, [&](float xa, float xb, float ua, float ub) {
            quad(mesh, xa, y2, xb, y3, ua, i.w, ub, o.w, c);
        });
    if (x1 > x0 && y1 > y0) quad(mesh, x0, y0, x1, y1, o.x, o.y, i.x, i.y, c);
    if (x1 > x0 && y3 > y2) quad(mesh, x0, y2, x1, y3, o.x, i.w, i.x, o.w, c);
    if (x3 > x2 && y3 > y2) quad(mesh, x2, y2, x3, y3, i.z, i.w, o.z, o.w, c);
    if (x3 > x2 && y1 > y0) quad(mesh, x2, y0, x3, y1, i.z, o.y, o.z, i.y, c);
}

namespace {

// Radial fills are cut in the rectangle's normalised square (0..1 on both
// axes), so the sweep is even in picture space whatever the aspect.
void buildRadial(Mesh& mesh, const ImageMeshInput& in, const Rect& r) {
    constexpr float deg = mathf::PI / 180.0f;
    Vector2 centre;
    float rangeStart = 0;  // counter-clockwise start of the covered range, degrees
    float total = 360;
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes 3.
    const int o = ((in.fillOrigin % 4) + 4) % 4;
    if (in.fillMethod == 2) {  // Radial90, around a corner
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // Turning 90 degrees counter-clockwise from its start, each corner sweeps the whole
        // square: the top left one goes from -90 (down) to 0 (right).
        static const float starts[4] = {0, -90, 180, 90};
        centre = corners[o];
        rangeStart = starts[o];
        total = 90;
    } else if (in.fillMethod == 3) {  // Radial180, around an edge midpoint
        static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {0, -90, 180, 90};
        centre = mids[o];
        rangeStart = starts[o];
        total = 180;
    } else {  // Radial360 from the origin side
        static const float dirs[4] = {270, 0, 90, 180};
        centre = {0.5f, 0.5f};
        rangeStart = dirs[o];
        total = 360;
    }
    const float sweep = total * in.fillAmount;
    float from, to;  // covered angles, counter-clockwise order
    // A full circle starts and ends on the origin's ray, so a clockwise fill runs back below
    // rangeStart: a quarter from the bottom covers 180 to 270.
    if (total == 360) {
        from = in.fillClockwise ? rangeStart - sweep : rangeStart;
        to = in.fillClockwise ? rangeStart : rangeStart + sweep;
    } else {
        // A narrower range filled clockwise begins at its far end: 0.25 of the corner range 0 to
        // 90 sweeps 22.5 degrees and covers 67.5 to 90.
        from = in.fillClockwise ? rangeStart + total - sweep : rangeStart;
        to = in.fillClockwise ? rangeStart + total : rangeStart + sweep;
    }
    const Vector4 uv = in.outerUV;
    const Color32 c = in.color;
    const std::vector<UIVertex> square{UIVertex{{0, 0, 0}, c, {uv.x, uv.y}}, UIVertex{{0, 1, 0}, c, {uv.x, uv.w}},
                                       UIVertex{{1, 1, 0}, c, {uv.z, uv.w}}, UIVertex{{1, 0, 0}, c, {uv.z, uv.y}}};
    // Convex wedges of at most 90 degrees.
    for (float a = from; a < to - 1e-4f; a += 90) {
        const float b = std::min(a + 90, to);
        // Two half-planes leave exactly the wedge between the rays only while it is narrower than
        // 180 degrees, hence the steps: a sweep of 216 becomes 90, 90 and 36.
        const Vector2 n1{-std::sin(a * deg), std::cos(a * deg)};  // counter-clockwise of the first ray
        const Vector2 n2{std::sin(b * deg), -std::cos(b * deg)};  // clockwise of the second ray
        std::vector<UIVertex> poly = clipPolygon(clipPolygon(square, centre, n1), centre, n2);
        for (UIVertex& v : poly) v.position = {r.x + v.position.x * r.width, r.y + v.position.y * r.height, 0};
        addPolygon(mesh, poly);
    }
}

}  // namespace

void buildFilledImage(Mesh& mesh, const ImageMeshInput& in) {
    if (in.fillAmount < 0.001f) return;
    Rect r = imageDrawingRect(in);
    Vector4 uv = in.outerUV;
    const float t = std::min(in.fillAmount, 1.0f);
    if (in.fillMethod == 0) {  // horizontal
        const float du = (uv.z - uv.x) * t;
        if (in.fillOrigin == 1) {
            // Needs the full width for the right edge, so the width shrinks only afterwards. With
            // x = 0, width 100 and t = 0.25 the quad starts at 75 and shows the last quarter of
            // the UV range.
            r.x = r.xMax() - r.width * t;
            uv.x = uv.z - du;
        } else {
            uv.z = uv.x + du;
        }
        r.width *= t;
    } else if (in.fillMethod == 1) {  // vertical
        const float dv = (uv.w - uv.y) * t;
        if (in.fillOrigin == 1) {
            r.y = r.yMax() - r.height * t;
            uv.y = uv.w - dv;
        } else {
            uv.w = uv.y + dv;
        }
        r.height *= t;
    } else if (t < 1) {
        // Only a partial fill is clipped; a complete one covers the same area with the single quad
        // below.
        buildRadial(mesh, in, r);
        return;
    }
    quad(mesh, r.xMin(), r.yMin(), r.xMax(), r.yMax(), uv.x, uv.y, uv.z, uv.w, in.color);
}

}  // namespace engine
