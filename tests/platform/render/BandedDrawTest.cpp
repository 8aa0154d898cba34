// The headless fast path records a frame's drawing and draws it later, in
// horizontal bands on several threads: the same bytes as each mesh drawn at
// once on the frame's thread, whatever crosses the band edges or is hidden
// by later opaque drawing, in the order of drawing across texture changes,
// read-backs and redraw areas.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Settings.h"
#include "engine/render/BandedExecutor.h"
#include "engine/render/Renderer.h"

#include "TurnedSquare.h"

using namespace engine;

namespace {

// Bands of 24 rows at four threads: many band edges for shapes to cross.
constexpr int W = 256, H = 384;
const Color32 kWhite{255, 255, 255, 255};

// Every texel its own colour; alpha from `alpha` (rows of all kinds: clear, opaque, mixed).
PixelBuffer picture(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
    // The channel sums wrap at 256, so neighbouring texels differ strongly: red is 252 at x = 6
    // and 289 - 256 = 33 at x = 7. Sampling one texel too far therefore shows up in the result.
    PixelBuffer p(w, h);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x)
            p.setAtRow(x, row, Color32{uint8_t(30 + x * 37), uint8_t(200 - row * 13), uint8_t((x * 11) ^ (row * 7)),
                                       alpha(x, row)});
    return p;
}
// Row 0 is clear and row 3 opaque. Elsewhere alpha climbs to the right and stops at 255: in row 1
// it is 45 at x = 0, 252 at x = 23 and 255 from x = 24 on.
uint8_t softEdged(int x, int row) { return row == 0 ? 0 : row == 3 ? 255 : uint8_t(std::min(255, 40 + x * 9 + row * 5)); }
uint8_t opaque(int, int) { return 255; }

Mesh quad(float x, float y, float w, float h, Color32 c = kWhite, Rect uv = {0, 0, 1, 1}) {
    Mesh m;
    // The corners run around the rectangle from (x, y) by way of (x, y + h), and each takes the
    // matching corner of uv. The default uv shows the whole picture; Rect{0.25, 0.1, 0.5, 0.8}
    // shows the part from 0.25 to 0.75 across and 0.1 to 0.9 along the other axis.
    m.addQuad(UIVertex{{x, y}, c, {uv.xMin(), uv.yMin()}}, UIVertex{{x, y + h}, c, {uv.xMin(), uv.yMax()}},
              UIVertex{{x + w, y + h}, c, {uv.xMax(), uv.yMax()}}, UIVertex{{x + w, y}, c, {uv.xMax(), uv.yMin()}});
    return m;
}

DrawState with(std::shared_ptr<Texture> t, std::optional<Rect> clip = std::nullopt, Color tint = Color::white(),
               Material material = Material::Normal) {
    // A null texture is allowed and gives a plain coloured mesh; no clip means the mesh is not
    // cut.
    DrawState s;
    s.texture = std::move(t);
    s.clip = clip;
    s.tint = tint;
    s.material = material;
    return s;
}

struct Textures {
    // drawCase fills these by position, so the order here and the order of the pictures there must
    // stay the same.
    std::shared_ptr<Texture> soft, big, tiny, panel;
};

// The renderer as a case draws on it; `atOnce` reads the frame back after
// every mesh, so each is drawn before the next is recorded (nothing recorded
// later can hide it): the reference the recorded frames must equal.
struct Painter {
    Renderer& r;
    bool atOnce = false;
    void beginFrame(Color c, const std::optional<Rect>& area = std::nullopt) { r.beginFrame(c, area); }
    void nextRedrawArea(Color c, const Rect& area) { r.nextRedrawArea(c, area); }
    void drawMesh(const Mesh& m, const DrawState& s = {}) {
        r.drawMesh(m, s);
        // The pixels are thrown away; the call is made for its effect of getting the mesh drawn
        // now.
        if (atOnce) r.readPixels();
    }
    void endFrame() { r.endFrame(); }
    PixelBuffer readPixels() { return r.readPixels(); }
};

// Draws one case's frames; pushes every read-back it wants compared.
using Scene = std::function<void(Painter&, Textures&, std::vector<PixelBuffer>& reads)>;

struct Case {
    // Names the case in the test's failure output.
    const char* what;
    Scene scene;
};

// A complete frame of its own, to be partly drawn over by the next one.
void backdrop(Painter& r, Textures& t) {
    r.beginFrame(Color(0.1f, 0.3f, 0.2f, 1));
    r.drawMesh(quad(0, 0, W, H), with(t.big));
    r.endFrame();
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"translucent quads overlapping across band edges",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             r.beginFrame(Color(0.2f, 0.2f, 0.3f, 1));
             r.drawMesh(quad(10.3f, 20.6f, 37, 23), with(t.soft));  // one texel a pixel
             r.drawMesh(quad(30.5f, 11.2f, 190.4f, 330.7f), with(t.soft));
             // 47.5 rows high, nearly two bands of 24, so at four threads it cannot fit inside one
             // band.
             r.drawMesh(quad(0, 100, W, 47.5f, Color32{42, 16, 28, 153}));
             r.drawMesh(quad(60.7f, 50.1f, 150, 250, Color32{255, 200, 120, 180}), with(t.soft));
             r.drawMesh(quad(5, 5, 246, 374, Color32{255, 255, 255, 90}), with(t.big));
             r.endFrame();
         }},
        {"pictures enlarged, shrunk and flipped",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             r.beginFrame(Color(0, 0, 0, 1));
             r.drawMesh(quad(3.4f, 7.9f, 241.3f, 363.2f), with(t.tiny));
             r.drawMesh(quad(20, 40, 90.5f, 61.5f), with(t.big));
             // The negative uv size runs the picture backwards on both axes.
             r.drawMesh(quad(120, 130, 120.2f, 200.8f, kWhite, Rect{1, 1, -1, -1}), with(t.soft));
             r.drawMesh(quad(40, 250, 170, 110, kWhite, Rect{0.25f, 0.1f, 0.5f, 0.8f}), with(t.big));
             r.endFrame();
         }},
        {"turned pictures and triangles with blended corner colours",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             r.beginFrame(Color(0.5f, 0.5f, 0.5f, 1));
             r.drawMesh(rendertest::turnedSquare({128, 190}, 120, 23), with(t.big));
             r.drawMesh(rendertest::turnedSquare({70, 300}, 50, -61, Color32{255, 255, 255, 170}), with(t.soft));
             Mesh shaded;
             // Four corners with different colours and alphas, so both have to be blended across
             // the surface, from the same starting values in whichever band a row falls.
             shaded.vertices = {UIVertex{{5, 5}, {255, 0, 0, 255}, {0, 0}}, UIVertex{{250, 40}, {0, 255, 0, 120}, {1, 0}},
                                UIVertex{{100, 380}, {0, 0, 255, 200}, {0.5f, 1}},
                                UIVertex{{250.5f, 379.5f}, {255, 255, 0, 60}, {1, 1}}};
             // The two triangles share the edge between corners 1 and 2. As the colours are partly
             // transparent, a seam pixel blended twice would look different from one blended once.
             shaded.indices = {0, 1, 2, 1, 3, 2};
             r.drawMesh(shaded);
             r.drawMesh(shaded, with(t.soft));
             Mesh sliver;  // nearly flat, over many bands
             // At y = 200 the long side is at x = 3.3 and the third corner at 3.1, so the triangle
             // is at most about 0.2 pixels wide while being 378 high.
             sliver.vertices = {UIVertex{{2, 3}, kWhite, {0, 0}}, UIVertex{{4.5f, 381}, kWhite, {0, 1}},
                                UIVertex{{3.1f, 200}, kWhite, {1, 1}}};
             sliver.indices = {0, 1, 2};
             r.drawMesh(sliver, with(t.big));
             r.endFrame();
         }},
        {"clips crossing band edges, tint and grey",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             r.beginFrame(Color(0.9f, 0.8f, 0.7f, 1));
             // The clip has fractional edges and is 201 high, so it starts and ends inside bands
             // and spans several of them.
             r.drawMesh(quad(0, 0, W, H), with(t.big, Rect{17.5f, 33.3f, 100, 201}));
             r.drawMesh(rendertest::turnedSquare({128, 190}, 100, 40), with(t.soft, Rect{90, 70, 150, 49}, Color(0.8f, 0.5f, 1, 0.7f)));
             r.drawMesh(quad(10, 10, 230, 360, Color32{120, 60, 200, 140}), with(t.big, Rect{50, 0, 60, H}, Color::white(),
                                                                                   Material::Grey));
             // The clip starts at x = 300 on a screen 256 wide, so this mesh must leave no trace.
             r.drawMesh(quad(0, 0, W, H), with(nullptr, Rect{300, 0, 40, 40}));  // clip off screen
             r.endFrame();
         }},
        {"redraw areas over the last frame",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             backdrop(r, t);
             // Only the given area is cleared and redrawn; around it the backdrop has to remain.
             r.beginFrame(Color(1, 0, 0, 1), Rect{10, 13, 200, 170});
             r.drawMesh(rendertest::turnedSquare({128, 190}, 110, 12), with(t.soft));
             // A second area in the same frame, with its own clear colour. The first ends at y =
             // 183 and this one starts at 200.6, so a strip of the backdrop stays between them.
             // The same square is drawn again because each area receives only the meshes that
             // follow its start.
             r.nextRedrawArea(Color(0, 0, 1, 0.5f), Rect{40.4f, 200.6f, 180, 170});
             r.drawMesh(rendertest::turnedSquare({128, 190}, 110, 12), with(t.soft));
             // The clip reaches to y = 650, far beyond the 384 rows of the screen, and has to be
             // cut back.
             r.drawMesh(quad(0, 0, W, H, Color32{0, 0, 0, 100}), with(nullptr, Rect{0, 250, 120, 400}));
             r.endFrame();
         }},
        {"a frame SDL drew, then redrawn in part",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>& reads) {
             {
                 // The block limits the setting to this one frame; the partial frame after it is
                 // recorded again and must build on the pixels this one left.
                 ScopedSetting sdl("render.softwareFastPath", "false");
                 r.beginFrame(Color(0.3f, 0.1f, 0.1f, 1));
                 r.drawMesh(rendertest::turnedSquare({128, 190}, 100, 30), with(t.big));
                 r.endFrame();
             }
             reads.push_back(r.readPixels());
             // Covers y from 60 to 330, so SDL's pixels remain visible on both sides.
             r.beginFrame(Color(0.1f, 0.1f, 0.1f, 1), Rect{0, 60, W, 270});
             r.drawMesh(quad(20, 20, 200, 340, Color32{255, 255, 255, 200}), with(t.soft));
             r.endFrame();
         }},
        {"a texture changed and the frame read back while it is drawn",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>& reads) {
             r.beginFrame(Color(0, 0.2f, 0, 1));
             r.drawMesh(quad(10, 10, 200, 300), with(t.soft));
             // The mesh before this was recorded with the old texels and must show them, even if
             // it is drawn later; the mesh after it must show the new ones. The new alpha is 0
             // along x = 0 and row 0 and varies elsewhere: x = 3, row = 5 gives 15 * 17 = 255.
             t.soft->update(picture(37, 23, [](int x, int row) { return uint8_t((x * row * 17) & 255); }));
             r.drawMesh(quad(50, 40, 190, 330, Color32{255, 255, 255, 200}), with(t.soft));
             // A read in the middle of a frame has to contain the two meshes so far, and the frame
             // must go on correctly afterwards.
             reads.push_back(r.readPixels());
             r.drawMesh(rendertest::turnedSquare({128, 190}, 90, 45), with(t.big));
             r.endFrame();
         }},
        {"opaque rectangles over earlier drawing",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             r.beginFrame(Color(0.2f, 0.6f, 0.2f, 1));
             r.drawMesh(quad(0, 0, W, H), with(t.big));  // hides the clear
             r.drawMesh(quad(30, 40, 60, 50, Color32{255, 0, 0, 120}));
             r.drawMesh(quad(100, 100, 100, 100), with(t.soft));
             // The quad runs from x = 150.5 to 230.5 but the clip ends at 200. Counting the whole
             // quad as covered would wrongly drop drawing to the right of the clip.
             r.drawMesh(quad(150.5f, 150.5f, 80, 80), with(t.big, Rect{0, 0, 200, 400}));  // clipped: hides less
             // Spans 20 to 110 across and 30 to 110 in y, which contains the red quad at 30 to 90
             // and 40 to 90.
             r.drawMesh(quad(20, 30, 90, 80, Color32{20, 40, 200, 255}));  // hides the red one
             // Reaches half a pixel past the soft quad on each side, so its border pixels are the
             // delicate ones.
             r.drawMesh(quad(99.5f, 99.5f, 101, 101, Color32{200, 150, 255, 255}), with(t.big));  // tinted, opaque
             r.drawMesh(quad(140, 260, 60, 60, Color32{255, 255, 255, 200}), with(t.big));  // translucent: hides none
             // The clip leaves only y from 300 to 340 of this quad, and only that part may hide
             // anything.
             r.drawMesh(quad(0, 240, 100, 100, Color32{9, 9, 9, 255}), with(nullptr, Rect{0, 300, W, 100}));
             r.endFrame();
         }},
        {"a panel's soft-ended rows sampled only in their opaque middle",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             r.beginFrame(Color(0.3f, 0.3f, 0.3f, 1));
             // The uv values are column edges of a picture 37 wide: 2/37 is where column 2 starts
             // and 34/37 where column 33 ends. The next quad thus spans columns 2 to 33, which are
             // opaque except in the clear row 5.
             const float middle0 = 2.0f / 37, middle1 = 34.0f / 37;  // soft columns 0, 1 and 35, 36
             r.drawMesh(quad(10, 10, 230, 360, kWhite, Rect{middle0, 0.1f, middle1 - middle0, 0.8f}), with(t.panel));
             // Three columns stretched over 11 pixels: the soft columns 0 and 1 and the first
             // opaque one.
             r.drawMesh(quad(30.5f, 20.5f, 11, 300, kWhite, Rect{0, 0, 3.0f / 37, 1}), with(t.panel));  // a soft end
             r.drawMesh(quad(60, 200, 37, 23), with(t.panel));  // one texel a pixel, the whole row
             // Alpha 254 is one short of opaque, so even the opaque middle has to be blended here
             // and must not count as hiding what lies below.
             r.drawMesh(quad(70, 50, 100, 80, Color32{255, 255, 255, 254}, Rect{middle0, 0, 0.5f, 1}), with(t.panel));
             r.endFrame();
         }},
        {"the notch band over the top",
         [](Painter& r, Textures& t, std::vector<PixelBuffer>&) {
             // Lasts until the scene returns, which is before drawCase takes its final read-back.
             ScopedSetting notch("display.notchInset", "37");
             r.beginFrame(Color(0.4f, 0.4f, 0.9f, 1));
             r.drawMesh(quad(0, 0, W, H), with(t.soft));
             r.endFrame();
         }},
    };
    return all;
}

struct Drawn {
    // Read-backs made during the case come first, in order; the final frame is the last element.
    std::vector<PixelBuffer> reads;
    // As reported by the renderer for the last frame, so a test can tell whether the bands were
    // really used.
    int threads = 0;
};

Drawn drawCase(const Case& c, int threads, bool atOnce = false) {
    // Set before the renderer exists and kept until the final read-back is done.
    ScopedSetting setting("render.drawThreads", std::to_string(threads));
    // Each run gets its own renderer and textures, because a case may change a texture and build
    // on earlier frames; nothing of that may reach the next run.
    auto r = Renderer::createHeadless(W, H);
    // In the order of the struct: soft, big, tiny, panel. The big one is opaque apart from its
    // first six columns and the rows after 140, where alpha is x * 40 wrapped at 256: 200 at x =
    // 5, 24 at x = 7.
    Textures t{r->createTexture(picture(37, 23, softEdged)),
               r->createTexture(picture(200, 150, [](int x, int row) { return uint8_t(x < 6 || row > 140 ? x * 40 : 255); })),
               r->createTexture(picture(5, 7, softEdged)),
               r->createTexture(picture(37, 23, [](int x, int row) {
                   // Soft at both ends of a row and opaque between them, except for row 5, whose
                   // middle is clear. A row cannot be judged by its ends or by its neighbours.
                   return uint8_t(x < 2 || x > 34 ? 60 + x + row : row == 5 ? 0 : 255);
               }))};
    Drawn out;
    Painter painter{*r, atOnce};
    c.scene(painter, t, out.reads);
    out.reads.push_back(r->readPixels());
    out.threads = r->drawThreadsLastFrame();
    return out;
}

// The first pixel that differs, or "" when the two are equal byte for byte.
std::string firstDifference(const PixelBuffer& a, const PixelBuffer& b) {
    // Must come first, since the loops below use the size of a for both pictures.
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    for (int row = 0; row < a.height; ++row)
        for (int x = 0; x < a.width; ++x) {
            const Color32 p = a.atRow(x, row), q = b.atRow(x, row);
            if (std::memcmp(&p, &q, sizeof p) != 0)
                return "pixel (" + std::to_string(x) + ", row " + std::to_string(row) + "): (" + std::to_string(p.r) +
                       "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a) + ") vs (" +
                       std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b) + "," +
                       std::to_string(q.a) + ")";
        }
    return "";
}

}  // namespace

// Equality is shown in two steps: drawing each mesh at once equals the recorded frame on one
// thread, and that in turn equals the recorded frame on 2, 4 and 7 threads. A failure in the first
// step points at recording or hiding, one in the second at the split into bands.
TEST(BandedDrawing, GivesTheBytesOfEachMeshDrawnAtOnce) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const Drawn serial = drawCase(c, 1);
        EXPECT_EQ(serial.threads, 1);
        const Drawn atOnce = drawCase(c, 1, true);
        // Stops the test on a mismatch, because the loop indexes both lists.
        ASSERT_EQ(atOnce.reads.size(), serial.reads.size());
        for (size_t i = 0; i < serial.reads.size(); ++i)
            EXPECT_EQ(firstDifference(atOnce.reads[i], serial.reads[i]), "") << "each mesh drawn at once, read-back " << i;
        // 384 rows do not divide evenly by 7, so uneven splits are covered as well.
        for (int threads : {2, 4, 7}) {
            const Drawn banded = drawCase(c, threads);
            EXPECT_EQ(banded.threads, threads) << "drawn in bands";
            ASSERT_EQ(banded.reads.size(), serial.reads.size());
            for (size_t i = 0; i < serial.reads.size(); ++i)
                EXPECT_EQ(firstDifference(serial.reads[i], banded.reads[i]), "")
                    << threads << " threads, read-back " << i;
        }
        // Not blank: the case drew something over its clear colour.
        const PixelBuffer& last = serial.reads.back();
        // Looks at each seventh pixel both ways, 55 rows by 37 columns, and counts those unlike
        // the pixel at the very start. Without this, two equally empty frames would pass the
        // comparisons above.
        int differing = 0;
        for (int row = 0; row < H; row += 7)
            for (int x = 0; x < W; x += 7) differing += std::memcmp(&last.rgba[(row * W + x) * 4], &last.rgba[0], 4) != 0;
        EXPECT_GT(differing, 20);
    }
}

// The handles of what a frame drew may be dropped or released before the
// frame's drawing is done: the frame still shows them as they were drawn.
TEST(BandedDrawing, TexturesLetGoBeforeTheFrameEndsStillShow) {
    ScopedSetting setting("render.drawThreads", "4");
    auto r = Renderer::createHeadless(W, H);
    // Draws the same frame with or without letting the textures go, so the only difference between
    // the two results can come from the early release.
    auto drawFrame = [&](bool letGo) {
        auto dropped = r->createTexture(picture(37, 23, softEdged));
        auto released = r->createTexture(picture(200, 150, opaque));
        r->beginFrame(Color(0, 0, 0, 1));
        r->drawMesh(quad(0, 0, W, 200), with(dropped));
        r->drawMesh(rendertest::turnedSquare({128, 280}, 80, 20), with(released, std::nullopt, Color::white(), Material::Grey));
        if (letGo) {
            // Two ways of letting go: here the test's last handle disappears, below the texture is
            // released while its handle still exists.
            dropped.reset();
            released->release();
        }
        r->endFrame();
        return r->readPixels();
    };
    const PixelBuffer kept = drawFrame(false), letGo = drawFrame(true);
    EXPECT_EQ(firstDifference(kept, letGo), "");
    EXPECT_EQ(r->drawThreadsLastFrame(), 4);
    // (128, 280) is the centre of the turned square and (100, 100) lies in the first quad, which
    // ends at y = 200.
    const Color32 inPicture = letGo.atScreen(128, 280), below = letGo.atScreen(100, 100);
    EXPECT_EQ(inPicture.r, inPicture.g) << "the grey copy drawn";
    // The frame is cleared to black, so any red here must come from the texture.
    EXPECT_NE(below.r, 0) << "the dropped texture drawn";
    // Once the frame has ended, a released texture draws nothing.
    auto released = r->createTexture(picture(8, 8, opaque));
    released->release();
    r->beginFrame(Color(0, 0, 0, 1));
    r->drawMesh(quad(0, 0, W, H), with(released));
    r->endFrame();
    // Red 0 is the black clear colour: the released texture left nothing on the quad that covers
    // the screen.
    EXPECT_EQ(r->readPixels().atScreen(128, 190).r, 0);
}

TEST(BandedExecutor, EveryRowOnceOnEveryRunWhateverTheSplit) {
    struct Split {
        int threads, first, end, bandRows;
    };
    // Beside ordinary splits: a single row for four threads, bands of one row, a band larger than
    // the range, an empty range and one whose end lies before its start. The last two must run
    // nothing. In the first, 100 rows by 7 give fourteen full bands and one of 2 rows.
    const Split splits[] = {{1, 0, 100, 7},  {4, 0, 1920, 120}, {4, 13, 14, 16}, {3, 5, 1000, 1},
                            {4, 0, 50, 100}, {6, 100, 331, 16}, {2, 0, 0, 16},   {4, 20, 10, 8}};
    for (const Split& s : splits) {
        SCOPED_TRACE(std::to_string(s.threads) + " threads, rows " + std::to_string(s.first) + ".." +
                     std::to_string(s.end) + " by " + std::to_string(s.bandRows));
        BandedExecutor executor(s.threads);
        EXPECT_EQ(executor.threads(), s.threads);
        // Run again and again: each run must see every band of its own.
        for (int run = 0; run < 50; ++run) {
            // Atomic because several lanes count at once, and new for each run so that hits cannot
            // carry over. 2000 entries leave room beyond the largest end, 1920, to catch rows
            // outside the range.
            std::vector<std::atomic<int>> hits(2000);
            std::atomic<int> badLane{0};
            executor.run(s.first, s.end, s.bandRows, [&](int y0, int y1, int lane) {
                // Lanes must lie between 0 and threads - 1, and a band may be shorter than
                // bandRows but not longer. Violations are counted here and asserted once run has
                // returned, on the test's own thread.
                if (lane < 0 || lane >= s.threads || y1 - y0 > s.bandRows) ++badLane;
                for (int y = y0; y < y1; ++y) ++hits[static_cast<size_t>(y)];
            });
            ASSERT_EQ(badLane.load(), 0);
            // Goes over all 2000 entries, so a row drawn outside the range fails just like one
            // missed or drawn twice.
            for (int y = 0; y < 2000; ++y)
                ASSERT_EQ(hits[static_cast<size_t>(y)].load(), y >= s.first && y < s.end ? 1 : 0) << "row " << y;
        }
    }
}

// The caller's wait for a slower worker is what run() returns.
TEST(BandedExecutor, ReportsTheTimeTheCallerWaited) {
    BandedExecutor executor(2);
    std::mutex m;
    std::condition_variable cv;
    bool workerStarted = false;
    // Two rows in bands of one give each of the two threads a band. Lane 0 is the caller, the
    // other lane the worker.
    const double waited = executor.run(0, 2, 1, [&](int, int, int lane) {
        std::unique_lock<std::mutex> lock(m);
        if (lane == 0) {
            // Keeps the caller's band going until the worker holds the other.
            cv.wait_for(lock, std::chrono::seconds(5), [&] { return workerStarted; });
        } else {
            workerStarted = true;
            cv.notify_all();
            // The caller needs this lock to come back from its wait. Were it held during the
            // sleep, the caller would spend the 40 ms inside its own band and have almost nothing
            // left to wait for in run.
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    });
    EXPECT_TRUE(workerStarted);
    // Milliseconds. The worker sleeps for 40, and the margin of 10 allows for the caller being
    // slow to wake and finish its band.
    EXPECT_GE(waited, 30.0);
    EXPECT_LT(waited, 5000.0);
}
