// Upright rectangles drawn headless straight into the frame, compared pixel
// for pixel with a reference worked out here from the picture, the rectangle
// and the texture coordinates; turned shapes still go to SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Settings.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// With unequal sides a swap of the axes shows. The backdrop's doubled coordinates also stay within
// a byte: at most 119 * 2 = 238.
constexpr int W = 120, H = 90;

// Odd sizes, so no pixel centre of the scaled cases falls on a texel edge.
// Each texel has its own colour; alpha as asked.
PixelBuffer texelPicture(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
    // In a 9 x 7 picture each channel stays within a byte: red ends at 20 + 8 * 23 = 204, green at
    // 15 + 6 * 29 = 189, blue at 200 - 56 - 30 = 114. In the 33 x 17 atlas the sums leave that
    // range and wrap in the uint8_t casts.
    PixelBuffer p(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            p.setAtRow(x, row, Color32{uint8_t(20 + x * 23), uint8_t(15 + row * 29), uint8_t(200 - x * 7 - row * 5),
                                       alpha(x, row)});
    return p;
}
uint8_t opaque(int, int) { return 255; }
// Column 0 is fully clear. The rest of a 9 x 7 picture runs from 60 + 19 = 79 to 60 + 152 + 42 =
// 254, so no texel is opaque and each one outside column 0 has to be blended.
uint8_t graded(int x, int row) { return uint8_t(x == 0 ? 0 : 60 + 19 * x + 7 * row); }

// The frame every case starts from: a pattern, so blending and what was left shows.
Color32 backdropAt(int x, int row) { return Color32{uint8_t(x * 2), uint8_t(row * 2), uint8_t((x + row) & 255), 255}; }

struct Quad {
    Rect rect;                 // screen pixels, bottom-left origin
    Rect uv{0, 0, 1, 1};       // (xMin, yMin) at the rect's bottom-left; may run backwards
    Color32 color{255, 255, 255, 255};
};

// One drawing, described once for both sides: QuadBlit::draw turns it into a mesh and a draw
// state, and referenceDraw works out pixels from the same fields. The test tables fill it by
// position, so a field added anywhere but at the end shifts their values.
struct Case {
    const char* what;
    std::optional<PixelBuffer> picture;  // none: plain colour
    std::vector<Quad> quads;             // one mesh
    Color tint = Color::white();
    Material material = Material::Normal;
    std::optional<Rect> clip{};
    std::optional<Rect> redrawArea{};  // the frame drawn only there
};

// Clamping comes before the conversion, since a value outside 0 to 255 would wrap in the cast.
// Halves round away from zero: 127.5 gives 128.
uint8_t toByte(double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 255.0))); }

// What one quad puts on the reference frame: pixel centres inside rect, clip
// and area; the texel under the centre; colour times texel; straight alpha.
void referenceDraw(PixelBuffer& frame, const Case& c, const Quad& q) {
    // Half-open on both axes, so rectangles that share an edge never both claim a pixel. Left and
    // top edges belong to the rectangle, right and bottom do not. For x from 10.5 to 70.5, the
    // centre of pixel 10 lies on the left edge and counts, while that of pixel 70 lies on the
    // right edge and does not.
    auto inside = [](double cx, double cy, const Rect& r) {
        return cx >= r.xMin() && cx < r.xMax() && cy > r.yMin() && cy <= r.yMax();
    };
    // The tint scales the vertex colour, and the product is rounded before it meets the texel: red
    // 255 under a tint of 0.5 is 127.5, which becomes 128.
    const Color tint = c.tint;
    for (int row = 0; row < H; ++row) {
        for (int x = 0; x < W; ++x) {
            const double cx = x + 0.5, cy = H - (row + 0.5);  // centre, y up
            if (!inside(cx, cy, q.rect)) continue;
            if (c.clip && !inside(cx, cy, *c.clip)) continue;
            if (c.redrawArea && !inside(cx, cy, *c.redrawArea)) continue;
            // Vertex colour times tint, as a byte per channel.
            double colour[4] = {std::round(q.color.r * tint.r), std::round(q.color.g * tint.g),
                                std::round(q.color.b * tint.b), std::round(q.color.a * tint.a)};
            // The vertex colour and the texel are made grey separately and then multiplied, which
            // is not the same as greying their product. For (255, 64, 32) the sum is 76.245 +
            // 37.568 + 3.648 = 117.461, so 117.
            if (c.material == Material::Grey) {
                const double l = std::round(0.299 * colour[0] + 0.587 * colour[1] +
                                            0.114 * colour[2]);
                colour[0] = colour[1] = colour[2] = l;
            }
            double src[4] = {255, 255, 255, 255};
            if (c.picture) {
                const PixelBuffer& p = *c.picture;
                // A negative uv width walks the picture backwards. In the mirrored case the first
                // column has u = 1 - 0.5 / 27 = 0.981, and times 9 that is 8.83: texel 8, the last
                // one.
                const double u = q.uv.xMin() + (cx - q.rect.xMin()) / q.rect.width * q.uv.width;
                const double v = q.uv.yMin() + (cy - q.rect.yMin()) / q.rect.height * q.uv.height;
                const int tx = std::clamp(int(std::floor(u * p.width)), 0, p.width - 1);
                const int ty = std::clamp(int(std::floor(v * p.height)), 0, p.height - 1);  // from the bottom
                // Texture v counts up from the bottom but atRow counts down from the top, so ty 0
                // in a picture 7 high reads row 6.
                Color32 t = p.atRow(tx, p.height - 1 - ty);
                if (c.material == Material::Grey) t = greyscale(t);
                src[0] = t.r, src[1] = t.g, src[2] = t.b, src[3] = t.a;
            }
            // Both alphas are bytes, hence the two divisions by 255. A plain colour of alpha 100
            // has src[3] = 255 and gives a = 0.392.
            const double a = src[3] * colour[3] / (255.0 * 255.0);
            // The destination is read back from the frame being built, so a later quad blends over
            // what earlier ones left there. The order of calls therefore matters for overlapping
            // rectangles.
            Color32 d = frame.atRow(x, row);
            auto mix = [&](double s, double dst) { return toByte(s * a + dst * (1 - a)); };
            frame.setAtRow(x, row,
                           Color32{mix(src[0] * colour[0] / 255, d.r), mix(src[1] * colour[1] / 255, d.g),
                                   mix(src[2] * colour[2] / 255, d.b), toByte(a * 255 + d.a * (1 - a))});
        }
    }
}

// GoogleTest builds a new fixture for each test, so each one has its own renderer and no setting
// of textures or frame contents carries over between them. Tests compare the pixels read back and
// also the renderer's last-frame counts, which tell how the frame was drawn.
class QuadBlit : public ::testing::Test {
protected:
    // Declared before the backdrop because members are destroyed in reverse order: the fixture
    // lets go of the texture before the renderer.
    std::unique_ptr<Renderer> r = Renderer::createHeadless(W, H);
    std::shared_ptr<Texture> backdrop;

    void SetUp() override {
        PixelBuffer back(W, H);
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x) back.setAtRow(x, row, backdropAt(x, row));
        backdrop = r->createTexture(back);
    }
    // Needs an open frame, so it is called between beginFrame and endFrame. One texel falls on
    // each pixel and the quad is opaque white, so the result should equal backdropAt everywhere.
    void drawBackdrop() {
        DrawState s;
        s.texture = backdrop;
        Mesh whole;
        whole.addQuad(Rect{0, 0, W, H}, Color32{255, 255, 255, 255});
        r->drawMesh(whole, s);
    }

    // Draws the case over the backdrop; returns the frame.
    PixelBuffer draw(const Case& c) {
        // A full frame comes first so that pixels outside a redraw area already hold the backdrop
        // when the second frame leaves them alone. Counts read after draw() belong to the second
        // frame, the one with the case in it.
        r->beginFrame(Color::black());
        drawBackdrop();
        r->endFrame();
        DrawState s;
        if (c.picture) s.texture = r->createTexture(*c.picture);
        s.tint = c.tint;
        s.material = c.material;
        s.clip = c.clip;
        Mesh m;
        // The quads go into one mesh in list order, the same order in which the reference applies
        // them.
        for (const Quad& q : c.quads) m.addQuad(q.rect, q.color, q.uv);
        // A redraw area is cleared first: the backdrop is drawn there again under the case.
        r->beginFrame(Color::black(), c.redrawArea);
        drawBackdrop();
        r->drawMesh(m, s);
        r->endFrame();
        return r->readPixels();
    }
};

// True when some pixel may need real mixing with what lies under it. A tint or vertex alpha below
// full is enough, even an alpha of 0.
bool translucent(const Case& c) {
    if (c.tint.a != 1) return true;
    for (const Quad& q : c.quads)
        if (q.color.a != 255) return true;
    // Alpha is every fourth byte, starting at 3. Texel alphas of 0 and 255 don't count, since they
    // leave or replace a pixel without mixing; a cut-out glyph is still held to the tighter
    // limits.
    if (c.picture)
        for (size_t i = 3; i < c.picture->rgba.size(); i += 4)
            if (c.picture->rgba[i] != 0 && c.picture->rgba[i] != 255) return true;
    return false;
}

// Exact for plain copies; colour products and blending round in integers.
int tolerance(const Case& c) {
    // A product of colours may be off by 1 per channel and a blend by 3. Only an opaque picture
    // under white tint and white vertices, in the normal material, must match exactly.
    bool modulated = !(c.tint == Color::white()) || c.material == Material::Grey || !c.picture;
    for (const Quad& q : c.quads)
        if (!(q.color == Color32{255, 255, 255, 255})) modulated = true;
    if (translucent(c)) return 3;
    return modulated ? 1 : 0;
}

// Worst channel difference between two frames, and where.
struct Difference {
    // The position stays at -1 when the frames are equal.
    int most = 0, x = -1, row = -1;
};
// Takes its bounds from the first frame, so the second must be at least as large. The strict
// comparison below keeps the first of several equally bad pixels, in row order from the top.
Difference compare(const PixelBuffer& a, const PixelBuffer& b) {
    Difference d;
    for (int row = 0; row < a.height; ++row)
        for (int x = 0; x < a.width; ++x) {
            const Color32 p = a.atRow(x, row), q = b.atRow(x, row);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
            if (most > d.most) d = {most, x, row};
        }
    return d;
}

}  // namespace

TEST_F(QuadBlit, RectanglesMatchTheirReferencePixelForPixel) {
    const PixelBuffer solid = texelPicture(9, 7, opaque), seeThrough = texelPicture(9, 7, graded);
    const PixelBuffer softEnds = texelPicture(9, 7, [](int x, int) { return uint8_t(x == 0 || x == 8 ? 100 : 255); });
    // A 33 x 17 atlas with a 7 x 5 glyph cell at texels (11, 3) from the bottom-left.
    PixelBuffer atlas = texelPicture(33, 17, [](int x, int row) { return uint8_t((x * 5 + row * 11) % 3 ? 255 : 0); });
    // Drawn at 7 x 5 this is one texel a pixel: the first centre gives u * 33 = 11.5, texel 11. At
    // 21 x 15 each texel covers 3 x 3 pixels, and a neighbouring cell's texel at the edge would
    // show as a difference.
    const Rect glyphUv{11.0f / 33, 3.0f / 17, 7.0f / 33, 5.0f / 17};
    const Color32 white{255, 255, 255, 255};
    // A nine-slice: corners 2 texels, edges and centre stretched, over 50 x 40.
    std::vector<Quad> nine;
    // Corners are 6 pixels for 2 texels, while the middle column stretches 5 texels over 38
    // pixels. Neighbours share their edge values, so no pixel falls in a gap or is drawn twice.
    const float xs[4] = {30, 36, 74, 80}, ys[4] = {20, 26, 54, 60};
    const float us[4] = {0, 2.0f / 9, 7.0f / 9, 1}, vs[4] = {0, 2.0f / 7, 5.0f / 7, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            nine.push_back({Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                            Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, white});

    // Fractional clips follow the pixel-centre rule as well: the clip from x 30.3 to 55.3 keeps
    // columns 30 to 54, and from y 20.2 to 38.6 it keeps the 19 rows with centres 20.5 to 38.5.
    const Case cases[] = {
        {"one texel a pixel", solid, {{Rect{10, 20, 9, 7}}}},
        {"scaled up", solid, {{Rect{20, 15, 27, 21}}}},
        {"scaled down", solid, {{Rect{40, 30, 5, 4}}}},
        {"stretched unevenly, fractional edges", solid, {{Rect{10.3f, 20.7f, 47.4f, 31.2f}}}},
        {"mirrored both ways", solid, {{Rect{15, 10, 27, 21}, Rect{1, 1, -1, -1}}}},
        {"clipped", solid, {{Rect{20, 15, 54, 42}}}, Color::white(), Material::Normal, Rect{30.3f, 20.2f, 25, 18.4f}},
        {"in a redraw area", solid, {{Rect{20, 15, 54, 42}}}, Color::white(), Material::Normal, std::nullopt,
         Rect{35, 25, 30, 20}},
        {"tinted and coloured", solid, {{Rect{20, 15, 27, 21}, Rect{0, 0, 1, 1}, Color32{255, 128, 64, 255}}},
         Color(0.5f, 1, 0.75f, 1)},
        {"translucent texels", seeThrough, {{Rect{20, 15, 27, 21}}}},
        {"translucent texels, faded", seeThrough, {{Rect{20, 15, 27, 21}, Rect{0, 0, 1, 1}, Color32{200, 255, 255, 150}}}},
        {"grey material", seeThrough, {{Rect{20, 15, 27, 21}, Rect{0, 0, 1, 1}, Color32{255, 64, 32, 255}}},
         Color::white(), Material::Grey},
        {"nine-slice", solid, nine},
        {"nine-slice with soft ends, its middle opaque", softEnds, nine},
        {"glyph from an atlas", atlas, {{Rect{60, 40, 7, 5}, glyphUv, Color32{40, 30, 20, 255}}}},
        {"glyph enlarged", atlas, {{Rect{60, 40, 21, 15}, glyphUv, white}}},
        {"plain colour", std::nullopt, {{Rect{10.5f, 5, 60, 50.5f}, Rect{0, 0, 1, 1}, Color32{30, 200, 90, 255}}}},
        {"plain colour, translucent", std::nullopt, {{Rect{10, 5, 60, 50}, Rect{0, 0, 1, 1}, Color32{30, 200, 90, 100}}}},
        {"plain colour, clear", std::nullopt, {{Rect{10, 5, 60, 50}, Rect{0, 0, 1, 1}, Color32{30, 200, 90, 0}}}},
        {"overlapping rectangles in one mesh", seeThrough,
         {{Rect{10, 10, 27, 21}}, {Rect{20, 20, 27, 21}, Rect{0, 0, 1, 1}, Color32{255, 255, 255, 180}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelBuffer got = draw(c);
        // SDL could produce matching pixels too, so the count is what shows that the rectangle was
        // not sent there.
        EXPECT_EQ(r->geometryCallsLastFrame(), 0) << "drawn by SDL instead";
        // The reference begins with the whole backdrop even for a redraw area, because draw() has
        // put it everywhere beforehand.
        PixelBuffer want(W, H);
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x) want.setAtRow(x, row, backdropAt(x, row));
        for (const Quad& q : c.quads) referenceDraw(want, c, q);
        const Difference d = compare(got, want);
        // The message is built only on failure, when the difference is above 0 and the position is
        // therefore a real pixel.
        EXPECT_LE(d.most, tolerance(c))
            << "at pixel " << d.x << ", row " << d.row << ": got " << int(got.atRow(d.x, d.row).r) << ","
            << int(got.atRow(d.x, d.row).g) << "," << int(got.atRow(d.x, d.row).b) << " want "
            << int(want.atRow(d.x, d.row).r) << "," << int(want.atRow(d.x, d.row).g) << ","
            << int(want.atRow(d.x, d.row).b);
    }
}

// A turned square, texture mapped linearly over it, as two triangles: every
// pixel whose centre is inside drawn once (a translucent colour shows a pixel
// drawn twice or missed along the shared diagonal), with the texel under it.
TEST_F(QuadBlit, TurnedSquareMatchesItsReference) {
    const PixelBuffer solid = texelPicture(9, 7, opaque);
    const double angle = 30 * 3.14159265358979 / 180, cs = std::cos(angle), sn = std::sin(angle);
    const double cx = 60.3, cy = 44.8, half = 25;
    // Turns a corner given relative to the centre by 30 degrees and moves it into place: (-25,
    // -25) lands at about (51.15, 10.65). The whole square stays on screen.
    auto corner = [&](double x, double y, Vector2 uv, Color32 colour) {
        return UIVertex{{float(cx + x * cs - y * sn), float(cy + x * sn + y * cs)}, colour, uv};
    };
    struct Row {
        const char* what;
        bool textured;
        Color32 colour;
    } rows[] = {{"textured", true, {255, 255, 255, 255}}, {"plain, translucent", false, {40, 220, 90, 140}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Mesh m;
        m.addQuad(corner(-half, -half, {0, 0}, row.colour), corner(-half, half, {0, 1}, row.colour),
                  corner(half, half, {1, 1}, row.colour), corner(half, -half, {1, 0}, row.colour));
        DrawState s;
        if (row.textured) s.texture = r->createTexture(solid);
        r->beginFrame(Color::black());
        drawBackdrop();
        r->drawMesh(m, s);
        r->endFrame();
        EXPECT_EQ(r->geometryCallsLastFrame(), 0);
        // The quad's two triangles, each filled once. The backdrop drawn in the same frame is an
        // upright rectangle and adds nothing to this count.
        EXPECT_EQ(r->trianglesFilledLastFrame(), 2);
        const PixelBuffer px = r->readPixels();
        int checked = 0;
        for (int prow = 0; prow < H; ++prow) {
            for (int x = 0; x < W; ++x) {
                // The centre in the square's own frame, in texture units.
                const double dx = x + 0.5 - cx, dy = H - (prow + 0.5) - cy;
                // The opposite rotation to corner(), then a shift and scale so that the square
                // spans 0 to 1. Its centre has dx = dy = 0 and gives u = v = 0.5.
                const double u = (dx * cs + dy * sn + half) / (2 * half), v = (-dx * sn + dy * cs + half) / (2 * half);
                // Positive inside, negative outside: u = 0.1 with v = 0.5 is 0.1 * 50 = 5 pixels
                // in from the side.
                const double edge = std::min({u, v, 1 - u, 1 - v}) * 2 * half;  // pixels from the nearest side
                if (std::abs(edge) < 1e-3) continue;  // on a side: either way is right
                Color32 want = backdropAt(x, prow);
                if (edge > 0) {
                    if (row.textured) {
                        const double fu = u * solid.width, fv = v * solid.height;
                        // On a texel boundary, rounding may pick either neighbour, so such pixels
                        // are left out. Inside the square u and v are positive, which lets the int
                        // casts below stand for floor.
                        if (std::abs(fu - std::round(fu)) < 1e-3 || std::abs(fv - std::round(fv)) < 1e-3) continue;
                        want = solid.atRow(int(fu), solid.height - 1 - int(fv));
                    } else {
                        const double a = row.colour.a / 255.0;
                        auto mix = [&](double s0, double d0) { return toByte(s0 * a + d0 * (1 - a)); };
                        want = Color32{mix(row.colour.r, want.r), mix(row.colour.g, want.g), mix(row.colour.b, want.b), 255};
                    }
                }
                ++checked;
                const Color32 got = px.atRow(x, prow);
                const int most = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
                // An opaque texel is a plain copy and must be exact; the translucent colour may be
                // off by 2 from rounding. The first bad pixel ends the test, so the row after it
                // is not tried.
                ASSERT_LE(most, row.textured ? 0 : 2) << "pixel " << x << ", row " << prow;
            }
        }
        // Guards against the skips above swallowing the test: more than 5400 of the 10800 pixels
        // must have been compared.
        EXPECT_GT(checked, W * H / 2);
    }
}

// Corners of different colours: the colour blends linearly across the
// shape, as it did through SDL (an alpha ramp fades a picture's edge).
TEST_F(QuadBlit, CornerColoursBlendLinearly) {
    const PixelBuffer solid = texelPicture(9, 7, opaque);
    struct Row {
        const char* what;
        bool textured;
        Color32 left, right;  // the corners' colours when they change along x
        Color32 bottom, top;  // or along y
        bool alongY;
    } rows[] = {
        {"plain, top to bottom", false, {}, {}, {0, 40, 240, 255}, {250, 200, 0, 255}, true},
        {"picture faded out to the right", true, {255, 255, 255, 255}, {255, 255, 255, 0}, {}, {}, false},
        {"picture, tinted and fading upwards", true, {}, {}, {255, 128, 40, 255}, {90, 255, 255, 30}, true},
    };
    const Rect rect{20.25f, 15.3f, 63.2f, 49.4f};  // no pixel centre on a texel edge
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Mesh m;
        // Called with 0 or 1 only, so comparing floats with 0 is exact. Both corners on one side
        // get the same colour, which makes the blend depend on a single axis.
        auto at = [&](float fx, float fy) {
            const Color32 a = row.alongY ? row.bottom : row.left, b = row.alongY ? row.top : row.right;
            return row.alongY ? (fy == 0 ? a : b) : (fx == 0 ? a : b);
        };
        // The same fractions place the corner and serve as its uv, so the whole picture spans the
        // rectangle.
        auto vertex = [&](float fx, float fy) {
            return UIVertex{{rect.x + fx * rect.width, rect.y + fy * rect.height}, at(fx, fy), {fx, fy}};
        };
        // Same corner order as the rectangle form of addQuad: bottom-left, top-left, top-right,
        // bottom-right.
        m.addQuad(vertex(0, 0), vertex(0, 1), vertex(1, 1), vertex(1, 0));
        DrawState s;
        if (row.textured) s.texture = r->createTexture(solid);
        r->beginFrame(Color::black());
        drawBackdrop();
        r->drawMesh(m, s);
        r->endFrame();
        EXPECT_EQ(r->geometryCallsLastFrame(), 0);
        const PixelBuffer px = r->readPixels();
        for (int prow = 0; prow < H; ++prow) {
            for (int x = 0; x < W; ++x) {
                const double cx = x + 0.5, cy = H - (prow + 0.5);
                Color32 want = backdropAt(x, prow);
                // The edge rule of referenceDraw: left and top edges in, right and bottom out.
                if (cx >= rect.xMin() && cx < rect.xMax() && cy > rect.yMin() && cy <= rect.yMax()) {
                    const double fx = (cx - rect.x) / rect.width, fy = (cy - rect.y) / rect.height;
                    const double f = row.alongY ? fy : fx;
                    const Color32 a = row.alongY ? row.bottom : row.left, b = row.alongY ? row.top : row.right;
                    // The bytes widen to int, so a falling channel gives a negative step: blue
                    // from 240 to 0 at f = 0.25 is 180. The result stays unrounded until the final
                    // mix.
                    auto lerp = [&](uint8_t p, uint8_t q) { return p + (q - p) * f; };
                    const double colour[4] = {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
                    double src[4] = {255, 255, 255, 255};
                    if (row.textured) {
                        const int tx = std::min(int(fx * solid.width), solid.width - 1);
                        const int ty = std::min(int(fy * solid.height), solid.height - 1);
                        const Color32 t = solid.atRow(tx, solid.height - 1 - ty);
                        src[0] = t.r, src[1] = t.g, src[2] = t.b;
                    }
                    // Only the blended vertex alpha counts, since the picture used here is opaque.
                    const double alpha = colour[3] / 255;
                    auto mix = [&](int k, uint8_t d) { return toByte(src[k] * colour[k] / 255 * alpha + d * (1 - alpha)); };
                    want = Color32{mix(0, want.r), mix(1, want.g), mix(2, want.b), 255};
                }
                const Color32 got = px.atRow(x, prow);
                const int most = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
                ASSERT_LE(most, 4) << "pixel " << x << ", row " << prow;
            }
        }
    }
}

// The setting that sends everything to SDL: the same rectangles, drawn by
// SDL's filler, look the same (texel-exact at one texel a pixel).
TEST_F(QuadBlit, SettingSendsEverythingToSdlWithTheSamePicture) {
    const PixelBuffer solid = texelPicture(9, 7, opaque);
    const Case c{"one texel a pixel", solid, {{Rect{10, 20, 9, 7}}, {Rect{40, 20, 9, 7}, Rect{0, 0, 1, 1}, Color32{255, 255, 255, 255}}}};
    const PixelBuffer fast = draw(c);
    EXPECT_GT(r->quadsBlittedLastFrame(), 0);
    // A named object, so it lives to the end of the test; a temporary would be gone before the
    // second draw. The blit count above has to be read first, as the next frame replaces it.
    ScopedSetting off("render.softwareFastPath", "false");
    const PixelBuffer slow = draw(c);
    EXPECT_EQ(r->quadsBlittedLastFrame(), 0);
    EXPECT_GT(r->geometryCallsLastFrame(), 0);
    // No tolerance: opaque white at one texel a pixel is a plain copy on either path.
    EXPECT_EQ(compare(fast, slow).most, 0);
}

// Headless, SDL's copy of a texture is made only when SDL first draws it, from
// the pixels it has then.
TEST_F(QuadBlit, TextureFirstDrawnBySdlShowsItsCurrentPixels) {
    auto tex = r->createTexture(PixelBuffer(4, 4, Color32{255, 0, 0, 255}));
    Mesh rect;
    // The texture has a single colour, so the pixel read at (10, 10) does not depend on which
    // texel is sampled.
    rect.addQuad(Rect{0, 0, 20, 20}, Color32{255, 255, 255, 255});
    DrawState s;
    s.texture = tex;
    r->beginFrame(Color::black());
    r->drawMesh(rect, s);  // drawn here from the texture's own pixels
    r->endFrame();
    EXPECT_EQ(r->readPixels().atScreen(10, 10), (Color32{255, 0, 0, 255}));

    // The update falls after the first frame and before SDL has drawn the texture. A copy taken
    // from the earlier pixels would give red below instead of green.
    tex->update(PixelBuffer(4, 4, Color32{0, 255, 0, 255}));
    ScopedSetting throughSdl("render.softwareFastPath", "false");
    r->beginFrame(Color::black());
    r->drawMesh(rect, s);
    r->endFrame();
    EXPECT_EQ(r->geometryCallsLastFrame(), 1);
    EXPECT_EQ(r->readPixels().atScreen(10, 10), (Color32{0, 255, 0, 255}));
}

// Shapes far off screen, nearly flat or not numbers at all draw nothing
// outside their clip (and nothing at all where nothing of them is on screen).
TEST_F(QuadBlit, OutlandishShapesStayInsideTheirClip) {
    auto tex = r->createTexture(texelPicture(9, 7, opaque));
    const Color32 white{255, 255, 255, 255};
    const float nan = std::nanf("");
    auto quad = [&](UIVertex a, UIVertex b, UIVertex c, UIVertex d) {
        Mesh m;
        m.addQuad(a, b, c, d);
        return m;
    };
    // Each shape strains the arithmetic differently. Converting 1e20 to int is undefined in C++,
    // so coordinates have to be limited before that step. 30.000002f is the next float above 30,
    // leaving almost no width to divide by. Comparisons with NaN are false, so a check for being
    // outside can let it through.
    struct Shape {
        const char* what;
        Mesh mesh;
    } shapes[] = {
        {"far to the right", quad({{1e20f, 10}, white, {0, 0}}, {{1e20f, 50}, white, {0, 1}}, {{3e20f, 50}, white, {1, 1}},
                                  {{3e20f, 10}, white, {1, 0}})},
        {"across everything", quad({{-1e20f, -1e20f}, white, {0, 0}}, {{-1e20f, 1e20f}, white, {0, 1}},
                                   {{1e20f, 1e20f}, white, {1, 1}}, {{1e20f, -1e20f}, white, {1, 0}})},
        {"thinner than a hair", quad({{30, 10}, white, {0, 0}}, {{30, 50}, white, {0, 1}}, {{30.000002f, 50}, white, {1, 1}},
                                     {{30.000002f, 10}, white, {1, 0}})},
        {"nearly flat and leaning", quad({{10, 10}, white, {0, 0}}, {{100, 10.00001f}, white, {0, 1}},
                                         {{100, 10.00002f}, white, {1, 1}}, {{10, 10.00001f}, white, {1, 0}})},
        {"not a number", quad({{nan, 10}, white, {0, 0}}, {{nan, 50}, white, {0, 1}}, {{40, nan}, white, {1, 1}},
                              {{40, 10}, white, {1, 0}})},
    };
    const Rect clip{20, 20, 40, 30};
    for (Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        r->beginFrame(Color::black());
        // No backdrop here: the frame is cleared to black, and since texelPicture's red is at
        // least 20 at this size, a stray texel differs from it.
        DrawState state;
        state.texture = tex;
        state.clip = clip;
        r->drawMesh(s.mesh, state);
        r->endFrame();
        const PixelBuffer px = r->readPixels();
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < W; ++x) {
                // The clip as whole pixels: columns 20 to 59, and 20 to 49 counted from the
                // bottom, which are rows 40 to 69 from the top.
                const bool inClip = x >= 20 && x < 60 && H - 1 - row >= 20 && H - 1 - row < 50;
                if (!inClip) {
                    ASSERT_EQ(px.atRow(x, row), (Color32{0, 0, 0, 255})) << x << ", " << row;
                }
            }
    }
}

TEST(QuadBlitRows, RowsAreToldApartByAlpha) {
    PixelBuffer p(5, 4);
    // One pixel decides a row: an alpha of 1 in the last column stops the third row being
    // Transparent, and 254 in the middle stops the fourth being Opaque. The scan must reach the
    // end of the row and accept only exact 0 or 255.
    const uint8_t alphas[4][5] = {{255, 255, 255, 255, 255}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {255, 255, 254, 255, 255}};
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 5; ++x) p.setAtRow(x, row, Color32{255, 255, 255, alphas[row][x]});
    const std::vector<RowAlpha> want = {RowAlpha::Opaque, RowAlpha::Transparent, RowAlpha::Mixed, RowAlpha::Mixed};
    EXPECT_EQ(classifyRows(p), want);
}
