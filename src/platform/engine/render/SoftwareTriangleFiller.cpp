#include "engine/render/SoftwareTriangleFiller.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {

namespace {

using namespace pixel;

struct Edge {
    // Endpoints in a fixed order (whichever way round a triangle names
    // them), so neighbours sharing the edge compute the same crossing.
    double ax, ay, bx, by;
    bool lower;  // bounds x from below (the inside is to the right)
};

constexpr double kOne = 4294967296.0;  // 1.0 in 32.32 fixed point
constexpr double kMaxTexels = 1 << 20, kMaxStep = 1 << 16;

inline const uint8_t* texel(const uint8_t* source, int w, int h, int64_t u, int64_t t) {
    const int x = static_cast<int>(std::clamp<int64_t>(u >> 32, 0, w - 1));
    const int y = static_cast<int>(std::clamp<int64_t>(t >> 32, 0, h - 1));
    return source + (static_cast<size_t>(y) * w + x) * 4;
}

// Bounded so that nearly flat triangles cannot overflow the steps.
inline int64_t fixed(double v, double limit) { return static_cast<int64_t>(std::floor(std::clamp(v, -limit, limit) * kOne)); }

inline uint8_t channelByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v >> 16, 0, 255)); }

// Where the edge crosses the row centre `yc`.
inline double crossing(const Edge& e, double yc) { return e.ax + (e.bx - e.ax) * (yc - e.ay) / (e.by - e.ay); }

}  // namespace

void fillTriangle(const FrameSurface& frame, const PixelBox& area, const ScreenTriangle& tri,
                  const PixelBuffer* texels) {
    const double x0 = tri.x[0], y0 = tri.y[0], x1 = tri.x[1], y1 = tri.y[1], x2 = tri.x[2], y2 = tri.y[2];
    const double area2 = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
    if (area2 == 0 || !std::isfinite(area2)) return;
    const Color32 c = tri.color[0];
    auto same = [](Color32 p, Color32 q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; };
    const bool oneColour = same(c, tri.color[1]) && same(c, tri.color[2]);
    if (oneColour && c.a == 0) return;

    // Non-horizontal edges as bounds on x; horizontal ones lie on the top or
    // bottom row limit, which the row range takes care of.
    Edge edges[3];
    int edgeCount = 0;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        double px = tri.x[i], py = tri.y[i], qx = tri.x[j], qy = tri.y[j];
        if (py == qy) continue;
        // Inside where sign(area2) * cross(q - p, P - p) >= 0; as x grows
        // that changes by -sign(area2) * (qy - py).
        const bool lower = (area2 > 0) == (qy < py);
        if (qy < py || (qy == py && qx < px)) {
            std::swap(px, qx);
            std::swap(py, qy);
        }
        edges[edgeCount++] = Edge{px, py, qx, qy, lower};
    }

    int row0, row1;
    centreSpan(std::min({y0, y1, y2}), std::max({y0, y1, y2}), std::max(0, area.y0), std::min(frame.height, area.y1),
               row0, row1);
    const int minX = std::max(0, area.x0), maxX = std::min(frame.width, area.x1);

    // Texture coordinates as planes over the screen.
    const bool textured = texels && !texels->empty();
    auto plane = [&](const float (&v)[3], double& ddx, double& ddy) {
        ddx = ((v[1] - v[0]) * (y2 - y0) - (v[2] - v[0]) * (y1 - y0)) / area2;
        ddy = ((v[2] - v[0]) * (x1 - x0) - (v[1] - v[0]) * (x2 - x0)) / area2;
    };
    double dudx = 0, dudy = 0, dtdx = 0, dtdy = 0;
    if (textured) {
        plane(tri.u, dudx, dudy);
        plane(tri.t, dtdx, dtdy);
    }
    // Corner colours as planes too, channel by channel (r, g, b, a).
    float channel[4][3];
    double dcdx[4] = {}, dcdy[4] = {};
    for (int k = 0; k < 3; ++k) {
        const Color32 v = tri.color[k];
        channel[0][k] = v.r, channel[1][k] = v.g, channel[2][k] = v.b, channel[3][k] = v.a;
    }
    if (!oneColour)
        for (int ch = 0; ch < 4; ++ch) plane(channel[ch], dcdx[ch], dcdy[ch]);
    const int tw = textured ? texels->width : 0, th = textured ? texels->height : 0;
    const uint8_t* source = textured ? texels->rgba.data() : nullptr;

    for (int y = row0; y < row1; ++y) {
        const double yc = y + 0.5;
        double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
        for (int e = 0; e < edgeCount; ++e) {
            const double xb = crossing(edges[e], yc);
            if (edges[e].lower) lo = std::max(lo, xb);
            else hi = std::min(hi, xb);
        }
        if (!(hi > lo)) continue;
        int first, end;
        centreSpan(std::max(lo, double(minX)), std::min(hi, double(maxX) + 1), minX, maxX, first, end);
        if (end <= first) continue;
        uint8_t* dst = frame.row(y) + static_cast<size_t>(first) * 4;
        const int n = end - first;
        const double px = first + 0.5;
        if (!textured && oneColour) {
            fillRow(dst, n, c);
            continue;
        }
        // In passes over the row, so the arithmetic ones vectorise: the
        // texels (texture coordinates stepped in 32.32 fixed point, exact
        // enough over any row), each pixel's colour (channels in 16.16 fixed
        // point), their products premultiplied, then the blend.
        thread_local std::vector<uint32_t> texelRow, colourRow, pre, inverse;
        for (auto* v : {&texelRow, &colourRow, &pre, &inverse}) v->resize(static_cast<size_t>(n));
        // Plain pointers: the loops must not look the thread's buffers up again.
        uint32_t* const tx = texelRow.data();
        uint32_t* const cl = colourRow.data();
        uint32_t* const pr = pre.data();
        uint32_t* const inv = inverse.data();
        if (textured) {
            const double u = (tri.u[0] + dudx * (px - x0) + dudy * (yc - y0)) * tw;
            const double t = (tri.t[0] + dtdx * (px - x0) + dtdy * (yc - y0)) * th;
            int64_t uf = fixed(u, kMaxTexels), tf = fixed(t, kMaxTexels);
            const int64_t du = fixed(dudx * tw, kMaxStep), dt = fixed(dtdx * th, kMaxStep);
            for (int i = 0; i < n; ++i, uf += du, tf += dt) std::memcpy(tx + i, texel(source, tw, th, uf, tf), 4);
        } else {
            std::fill_n(tx, n, 0xFFFFFFFFu);
        }
        if (oneColour) {
            premultiplySpan(tx, word(c), n, pr, inv);
        } else {
            int32_t start[4], step[4];
            for (int ch = 0; ch < 4; ++ch) {
                const double v = channel[ch][0] + dcdx[ch] * (px - x0) + dcdy[ch] * (yc - y0);
                start[ch] = static_cast<int32_t>(std::floor(std::clamp(v, -1.0, 256.0) * 65536));
                step[ch] = static_cast<int32_t>(std::floor(std::clamp(dcdx[ch], -256.0, 256.0) * 65536));
            }
            for (int i = 0; i < n; ++i)
                cl[i] = channelByte(start[0] + i * step[0]) | (uint32_t{channelByte(start[1] + i * step[1])} << 8) |
                        (uint32_t{channelByte(start[2] + i * step[2])} << 16) |
                        (uint32_t{channelByte(start[3] + i * step[3])} << 24);
            premultiplySpan(tx, cl, n, pr, inv);
        }
        blendSpan(reinterpret_cast<uint32_t*>(dst), pr, inv, n);
    }
}

}  // namespace engine
