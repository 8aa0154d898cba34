/*
 * Paints into a float RGBA array, stored row by row from the top, and writes the result as a PNG.
 * Most shapes hand fill a bounding box and a signed distance function; fill turns the distance at
 * each pixel centre into coverage and passes it to blend, which clips and mixes. Later calls
 * therefore lie on top of earlier ones. eraseEllipse and crop bypass blend: the first scales alpha
 * alone, the second copies pixels as they are.
 */
#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "engine/image/PngCodec.h"

// Takes bare hex digits: std::stoul throws on text such as "#F07890". "F07890" gives 240, 120 and
// 144, each divided by 255.
Rgba hex(const char* rrggbb, float alpha) {
    unsigned v = static_cast<unsigned>(std::stoul(rrggbb, nullptr, 16));
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, alpha};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Picture::Picture(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Picture::blend(int x, int y, Rgba c, float cover) {
    // Pixels off the surface are dropped here, so shapes and drawn pictures may overhang the
    // edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    float sa = std::clamp(c.a * cover, 0.0f, 1.0f);
    // Source-over with colours that are not premultiplied. A half-opaque colour over an empty
    // pixel gives outA 0.5, and the division in ch restores the colour unchanged.
    float outA = sa + d.a * (1 - sa);
    // With both sides transparent, ch would divide by zero.
    if (outA <= 0) {
        d = {0, 0, 0, 0};
        return;
    }
    auto ch = [&](float s, float dc) { return (s * sa + dc * d.a * (1 - sa)) / outA; };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), outA};
}

// Unlike blend, this does not check bounds; x and y must lie on the surface.
Rgba Picture::at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

void Picture::verticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height - 1 makes the last row exactly `bottom`; a picture one row high gets
        // `top` instead of 0/0.
        Rgba c = mix(top, bottom, height_ > 1 ? float(y) / float(height_ - 1) : 0.0f);
        for (int x = 0; x < width_; ++x) blend(x, y, c);
    }
}

template <class F>
void Picture::fill(float x0, float y0, float x1, float y1, Rgba c, F distance) {
    // The box grows by a pixel because the soft edge reaches half a pixel past the outline.
    int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
    int ix1 = std::min(width_ - 1, int(std::ceil(x1)) + 1), iy1 = std::min(height_ - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            float d = distance(x + 0.5f, y + 0.5f);
            // A distance of -0.5 covers fully, 0 covers half, 0.5 not at all. A side at x = 10
            // therefore stays crisp: pixel 9 has its centre at 9.5 and is full, pixel 10 is
            // untouched.
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) blend(x, y, c, cover);
        }
}

void Picture::rect(float x0, float y0, float x1, float y1, Rgba c) {
    fill(x0, y0, x1, y1, c, [&](float x, float y) {
        return std::max({x0 - x, x - x1, y0 - y, y - y1});
    });
}

void Picture::roundRect(float x0, float y0, float x1, float y1, float radius, Rgba c) {
    fill(x0, y0, x1, y1, c, [&](float x, float y) {
        // Measures from the nearest point of the rectangle inset by the radius, which rounds only
        // the corners. The radius may be at most half the shorter side, since std::clamp needs its
        // bounds in order.
        float cx = std::clamp(x, x0 + radius, x1 - radius);
        float cy = std::clamp(y, y0 + radius, y1 - radius);
        return std::hypot(x - cx, y - cy) - radius;
    });
}

void Picture::ellipse(float cx, float cy, float rx, float ry, Rgba c) {
    fill(cx - rx, cy - ry, cx + rx, cy + ry, c, [&](float x, float y) {
        float nx = (x - cx) / rx, ny = (y - cy) / ry;
        float k = std::sqrt(nx * nx + ny * ny);
        // Exact for circles, an approximation otherwise: with rx 20 and ry 10, a point one pixel
        // beyond the long end has k = 1.05 and distance 0.5, so the edge is softer there.
        return (k - 1.0f) * std::min(rx, ry);
    });
}

void Picture::heart(float cx, float cy, float size, Rgba c) {
    // Two lobes and a triangle overlap, so a translucent colour comes out denser where they meet.
    // For size 100, r is 27 and the lobes reach 27 * 1.85 = 49.95 to either side.
    float r = size * 0.27f;
    circle(cx - r * 0.85f, cy - r * 0.35f, r, c);
    circle(cx + r * 0.85f, cy - r * 0.35f, r, c);
    polygon({{cx - r * 1.78f, cy - r * 0.05f}, {cx + r * 1.78f, cy - r * 0.05f}, {cx, cy + size * 0.55f}}, c);
}

void Picture::polygon(const std::vector<std::pair<float, float>>& pts, Rgba c) {
    // These start values leave an empty box when there are no points, so nothing is drawn.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : pts) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    // Orientation-independent: distance to the nearest edge, signed by inside test.
    fill(x0, y0, x1, y1, c, [&](float x, float y) {
        bool inside = false;
        float best = 1e9f;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            // Each edge crossed on the way towards larger x flips the state. The first test also
            // rules out horizontal edges, so yj - yi is not zero here.
            if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
            float ex = xj - xi, ey = yj - yi;
            float t = std::clamp(((x - xi) * ex + (y - yi) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            best = std::min(best, std::hypot(x - (xi + t * ex), y - (yi + t * ey)));
        }
        return inside ? -best : best;
    });
}

void Picture::line(float x0, float y0, float x1, float y1, float w, Rgba c) {
    float h = w / 2;
    fill(std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h, c,
         [&](float x, float y) {
             float ex = x1 - x0, ey = y1 - y0;
             float len2 = ex * ex + ey * ey;
             // Clamping to the end points gives round caps; a line of zero length becomes a dot of
             // diameter w.
             float t = len2 > 0 ? std::clamp(((x - x0) * ex + (y - y0) * ey) / len2, 0.0f, 1.0f) : 0.0f;
             return std::hypot(x - (x0 + t * ex), y - (y0 + t * ey)) - h;
         });
}

void Picture::eraseEllipse(float cx, float cy, float rx, float ry) {
    for (int y = std::max(0, int(cy - ry) - 1); y <= std::min(height_ - 1, int(cy + ry) + 1); ++y)
        for (int x = std::max(0, int(cx - rx) - 1); x <= std::min(width_ - 1, int(cx + rx) + 1); ++x) {
            float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            float d = (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
            // The reverse of fill's coverage: 0 inside, 1 outside, 0.5 on the outline. Only alpha
            // is scaled, so the colour stays stored under the hole.
            float keep = std::clamp(0.5f + d, 0.0f, 1.0f);
            pixels_[static_cast<size_t>(y) * width_ + x].a *= keep;
        }
}

void Picture::draw(const Picture& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy)
        for (int sx = 0; sx < src.width_; ++sx) blend(x + sx, y + sy, src.at(sx, sy));
}

Picture Picture::crop(int x, int y, int w, int h) const {
    Picture out(w, h);
    // Copied without blending to keep alpha exact. The rectangle must lie wholly inside this
    // picture, because at does not check.
    for (int sy = 0; sy < h; ++sy)
        for (int sx = 0; sx < w; ++sx) out.pixels_[static_cast<size_t>(sy) * w + sx] = at(x + sx, y + sy);
    return out;
}

void Picture::savePng(const std::filesystem::path& file) const {
    std::vector<uint8_t> rgba;
    rgba.reserve(pixels_.size() * 4);
    // Clamped before the cast so that out-of-range values do not wrap; 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const auto& p : pixels_) {
        rgba.push_back(byte(p.r));
        rgba.push_back(byte(p.g));
        rgba.push_back(byte(p.b));
        rgba.push_back(byte(p.a));
    }
    writeBinaryFile(file, engine::PngCodec::encode(engine::Texture2D::fromRgbaTopDown(width_, height_, rgba)));
}

void writeBinaryFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this one test covers opening as well.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeTextFile(const std::filesystem::path& file, const std::string& text) {
    writeBinaryFile(file, std::vector<uint8_t>(text.begin(), text.end()));
}
