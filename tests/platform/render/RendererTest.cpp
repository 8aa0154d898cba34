/*
 * Draws small scenes and judges the renderer by the pixels it gives back. The usual path is to
 * build a mesh and perhaps a texture, then call beginFrame, drawMesh with a DrawState, and
 * endFrame, and to compare single points of readPixels with near. Meshes, clips and redraw areas
 * count y from the bottom, as atScreen does, while atRow counts rows from the top. Headless tests
 * get their own renderer from a fixture. The window tests choose SDL's video driver through the
 * environment first and are skipped when no window can be opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <SDL.h>

#include "engine/base/Settings.h"
#include "engine/image/PixelRelease.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"

#include "TurnedSquare.h"

using namespace engine;

namespace {

// Size of the fixture's frame. A point y from the bottom is row H - 1 - y from the top, so y 0 is
// row 299.
constexpr int W = 400, H = 300;

// Within a small tolerance (software rasterisation rounds colour products).
::testing::AssertionResult near(Color32 actual, Color32 expected, int tolerance = 2) {
    // Works on int, so a difference may go below zero before abs takes its size.
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    // The channels are cast to int because a uint8_t would be streamed as a character instead of a
    // number.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") want (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// 8x8 texture in four 4x4 quadrants: top-left red, top-right green,
// bottom-left blue, bottom-right white.
PixelBuffer quadrantPixels() {
    // setAtRow counts rows from the top, so rows 0 to 3 are the upper half and hold red and green.
    PixelBuffer p(8, 8);
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) p.setAtRow(x, row, row < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
    return p;
}

// The other fields keep their defaults, so a test can take the result and add a clip, tint or
// material to it. The state shares ownership of the texture.
DrawState withTexture(std::shared_ptr<Texture> t) {
    DrawState s;
    s.texture = std::move(t);
    return s;
}

// gtest builds a new fixture object for each test, so each one starts with its own renderer and no
// earlier frame or texture.
class RenderHeadless : public ::testing::Test {
protected:
    std::unique_ptr<Renderer> r = Renderer::createHeadless(W, H);
};

}  // namespace

TEST_F(RenderHeadless, ColouredQuadLandsAtBottomLeftOriginPositions) {
    r->beginFrame(Color::black());
    Mesh m;
    m.addQuad(Rect{10, 20, 50, 30}, kGreen);  // x 10..60, y 20..50 from the bottom
    r->drawMesh(m);
    r->endFrame();
    PixelBuffer px = r->readPixels();
    // ASSERT rather than EXPECT: the points read below make sense only in a frame of this size.
    ASSERT_EQ(px.width, W);
    ASSERT_EQ(px.height, H);
    // The samples sit just inside two opposite corners: one pixel in from (10, 20), and near (60,
    // 50), where the quad ends. An offset of a few pixels or a wrong size would fail one of them.
    EXPECT_TRUE(near(px.atScreen(11, 21), kGreen));
    EXPECT_TRUE(near(px.atScreen(58, 48), kGreen));
    EXPECT_TRUE(near(px.atRow(30, H - 1 - 35), kGreen));  // same point counted from the top
    EXPECT_TRUE(near(px.atScreen(30, 55), kBlack));
    EXPECT_TRUE(near(px.atScreen(30, 15), kBlack));
    EXPECT_TRUE(near(px.atRow(30, 35), kBlack));  // a flipped drawing would be here
    EXPECT_TRUE(near(px.atScreen(65, 35), kBlack));
}

TEST_F(RenderHeadless, TexturedQuadKeepsUvOrientationAndRotates) {
    auto tex = r->createTexture(quadrantPixels());
    struct Row {
        float degrees;
        bool mirrored;  // u running right to left
        Color32 bottomLeft, topLeft, topRight, bottomRight;  // quadrants seen on screen
    };
    // Each row lists what the screen quadrants must show. At 90 degrees counter-clockwise the
    // picture's top-left red moves to the bottom left, and its bottom-left blue moves to the
    // bottom right.
    const Row rows[] = {
        {0, false, kBlue, kRed, kGreen, kWhite},
        {90, false, kRed, kGreen, kWhite, kBlue},  // counter-clockwise
        {180, false, kGreen, kWhite, kBlue, kRed},
        {270, false, kWhite, kBlue, kRed, kGreen},
        {0, true, kWhite, kGreen, kRed, kBlue},
    };
    for (const Row& row : rows) {
        Mesh m = rendertest::turnedSquare({200, 150}, 40, row.degrees);
        // Swapping u while the positions stay put exchanges the columns: the bottom-left corner
        // goes from u 0 to u 1 and so shows white instead of blue.
        if (row.mirrored)
            for (UIVertex& v : m.vertices) v.uv.x = 1 - v.uv.x;
        r->beginFrame(Color::black());
        r->drawMesh(m, withTexture(tex));
        r->endFrame();
        PixelBuffer px = r->readPixels();
        SCOPED_TRACE(testing::Message() << row.degrees << (row.mirrored ? " mirrored" : ""));
        // The square covers x 160..240 and y 110..190 at each of these angles, so points 20 away
        // from the centre fall in the middle of a quadrant, far from the colour borders. (200,
        // 195) lies 5 above the top edge.
        EXPECT_TRUE(near(px.atScreen(180, 130), row.bottomLeft));
        EXPECT_TRUE(near(px.atScreen(180, 170), row.topLeft));
        EXPECT_TRUE(near(px.atScreen(220, 170), row.topRight));
        EXPECT_TRUE(near(px.atScreen(220, 130), row.bottomRight));
        EXPECT_TRUE(near(px.atScreen(200, 195), kBlack));
    }
}

TEST_F(RenderHeadless, FortyFiveDegreeQuadLeavesBoundingBoxCornersEmpty) {
    auto tex = r->createTexture(PixelBuffer(4, 4, kBlue));
    r->beginFrame(Color::black());
    // A corner of the square is 50 * 1.414 = 70.7 from the centre, so turned by 45 degrees the
    // tips point straight up, down, left and right.
    r->drawMesh(rendertest::turnedSquare({200, 150}, 50, 45), withTexture(tex));
    r->endFrame();
    PixelBuffer px = r->readPixels();
    EXPECT_TRUE(near(px.atScreen(200, 150), kBlue));
    EXPECT_TRUE(near(px.atScreen(200, 215), kBlue));   // the top tip reaches 150 + 70.7
    // Offset (-45, -45) from the centre: inside the unrotated square, but 45 + 45 = 90 is more
    // than the 70.7 the diamond allows for the sum of both distances.
    EXPECT_TRUE(near(px.atScreen(155, 105), kBlack));  // corner of the unrotated square
    EXPECT_TRUE(near(px.atScreen(245, 195), kBlack));
}

TEST_F(RenderHeadless, UvsOvershootingByRoundingStillDraw) {
    auto tex = r->createTexture(PixelBuffer(8, 8, kBlue));
    Mesh m;
    // u runs from -1e-6 to 1 + 1e-6 and v ends at 1 + 1e-6, so the range is passed on both sides
    // by about a rounding error. Such a quad must be drawn, neither dropped nor refused.
    m.addQuad(Rect{100, 100, 40, 40}, Color32{255, 255, 255, 255}, Rect{-1e-6f, 0, 1.0f + 2e-6f, 1.0f + 1e-6f});
    r->beginFrame(Color::black());
    r->drawMesh(m, withTexture(tex));
    r->endFrame();
    EXPECT_TRUE(near(r->readPixels().atScreen(120, 120), kBlue));
}

TEST_F(RenderHeadless, ClipRectKeepsOnlyPixelsInside) {
    r->beginFrame(Color::black());
    Mesh m;
    m.addQuad(Rect{0, 0, W, H}, kRed);
    DrawState s;
    s.clip = Rect{50, 60, 100, 80};  // x 50..150, y 60..140 from the bottom
    r->drawMesh(m, s);
    r->endFrame();
    PixelBuffer px = r->readPixels();
    // The clip's lower and left edges are inside and its upper and right edges outside: x 50 to
    // 149 and y 60 to 139 are drawn. The pairs of samples stand on either side of each edge.
    EXPECT_TRUE(near(px.atScreen(50, 60), kRed));
    EXPECT_TRUE(near(px.atScreen(149, 139), kRed));
    EXPECT_TRUE(near(px.atScreen(49, 100), kBlack));
    EXPECT_TRUE(near(px.atScreen(150, 100), kBlack));
    EXPECT_TRUE(near(px.atScreen(100, 59), kBlack));
    EXPECT_TRUE(near(px.atScreen(100, 140), kBlack));

    // A clip entirely off screen draws nothing; the next draw is unclipped again.
    r->beginFrame(Color::black());
    s.clip = Rect{-500, -500, 10, 10};
    r->drawMesh(m, s);
    Mesh small;
    small.addQuad(Rect{300, 200, 20, 20}, kGreen);
    r->drawMesh(small);
    r->endFrame();
    px = r->readPixels();
    // The first frame left red at this point, so black shows both that the clipped draw added
    // nothing and that beginFrame cleared the old picture.
    EXPECT_TRUE(near(px.atScreen(100, 100), kBlack));
    EXPECT_TRUE(near(px.atScreen(310, 210), kGreen));
}

TEST_F(RenderHeadless, TintVertexColourAndAlphaBlend) {
    auto tex = r->createTexture(PixelBuffer(2, 2, kWhite));
    r->beginFrame(Color::black());
    Mesh a;
    a.addQuad(Rect{0, 0, 100, 100}, Color32{255, 128, 0, 255});
    DrawState tinted = withTexture(tex);
    // Texture, vertex colour and tint are multiplied: red is 255 * 0.5 = 127.5, green stays 128
    // and blue stays 0, on a white texture that changes nothing.
    tinted.tint = Color(0.5f, 1, 1, 1);
    r->drawMesh(a, tinted);
    Mesh b;
    // White at alpha 128 over black gives 255 * 128 / 255 = 128 in each colour channel, while the
    // frame itself stays opaque. Blending adds a rounding step, hence the wider tolerance of 3
    // below.
    b.addQuad(Rect{200, 0, 100, 100}, Color32{255, 255, 255, 128});
    r->drawMesh(b);
    r->endFrame();
    PixelBuffer px = r->readPixels();
    EXPECT_TRUE(near(px.atScreen(50, 50), Color32{128, 128, 0, 255}));
    EXPECT_TRUE(near(px.atScreen(250, 50), Color32{128, 128, 128, 255}, 3));
}

TEST_F(RenderHeadless, GreyMaterialUsesLuminanceForTexturesAndPlainColours) {
    auto tex = r->createTexture(quadrantPixels());
    r->beginFrame(Color::black());
    DrawState grey = withTexture(tex);
    grey.material = Material::Grey;
    // Centred on (100, 150) with half-size 40, so the samples at 20 from the centre each hit one
    // coloured quadrant.
    r->drawMesh(rendertest::turnedSquare({100, 150}, 40, 0), grey);
    Mesh plain;
    plain.addQuad(Rect{250, 100, 50, 50}, kGreen);
    // No texture here: the vertex colour itself has to be turned grey, which is a separate case
    // from grey texels.
    DrawState greyPlain;
    greyPlain.material = Material::Grey;
    r->drawMesh(plain, greyPlain);
    r->endFrame();
    PixelBuffer px = r->readPixels();
    EXPECT_TRUE(near(px.atScreen(80, 170), Color32{76, 76, 76, 255}));    // red: 0.299 * 255
    EXPECT_TRUE(near(px.atScreen(120, 170), Color32{150, 150, 150, 255}));  // green: 0.587 * 255
    EXPECT_TRUE(near(px.atScreen(80, 130), Color32{29, 29, 29, 255}));    // blue: 0.114 * 255
    EXPECT_TRUE(near(px.atScreen(275, 125), Color32{150, 150, 150, 255}));
    // The normal material still draws colours from the same texture.
    r->beginFrame(Color::black());
    // Drawing the same texture again in colour shows that the grey draw did not change the
    // texture's own pixels.
    r->drawMesh(rendertest::turnedSquare({100, 150}, 40, 0), withTexture(tex));
    r->endFrame();
    EXPECT_TRUE(near(r->readPixels().atScreen(80, 170), kRed));
}

TEST_F(RenderHeadless, EngineTextureBottomRowIsUvZero) {
    Texture2D picture(2, 2, kWhite);
    picture.setPixel(0, 0, kRed);  // bottom-left texel
    auto tex = r->createTexture(picture);
    // Texture2D counts y from the bottom and PixelBuffer rows from the top, so texel (0, 0) of a
    // picture two high lands in row 1.
    EXPECT_EQ(tex->pixels().atRow(0, 1), kRed);
    // Converting back must undo the row flip exactly, or a picture would turn over on each round
    // trip.
    EXPECT_EQ(tex->pixels().toTexture(), picture);
    r->beginFrame(Color::black());
    Mesh m;
    m.addQuad(Rect{0, 0, 100, 100}, kWhite);
    r->drawMesh(m, withTexture(tex));
    r->endFrame();
    PixelBuffer px = r->readPixels();
    // Each texel covers 50 x 50 pixels. With the rows upside down, red would show at (20, 80)
    // instead.
    EXPECT_TRUE(near(px.atScreen(20, 20), kRed));
    EXPECT_TRUE(near(px.atScreen(80, 80), kWhite));
    EXPECT_TRUE(near(px.atScreen(20, 80), kWhite));
}

TEST(RenderGreyscale, LuminanceRoundedAlphaKept) {
    EXPECT_EQ(greyscale(Color32{255, 0, 0, 77}), (Color32{76, 76, 76, 77}));
    // 0.587 * 255 is 149.685, so 150 needs rounding to nearest; cutting off the fraction would
    // give 149. Alpha 0 is kept and does not blank the colour.
    EXPECT_EQ(greyscale(Color32{0, 255, 0, 0}), (Color32{150, 150, 150, 0}));
    EXPECT_EQ(greyscale(Color32{0, 0, 255, 255}), (Color32{29, 29, 29, 255}));
    EXPECT_EQ(greyscale(Color32{10, 20, 30, 40}), (Color32{18, 18, 18, 40}));  // 2.99+11.74+3.42
    EXPECT_EQ(greyscale(Color32{255, 255, 255, 255}), (Color32{255, 255, 255, 255}));
}

TEST_F(RenderHeadless, TextureUpdateRefreshesDrawingAndGreyCopy) {
    auto tex = r->createTexture(PixelBuffer(2, 2, kRed));
    // Asking for the grey copy before the update makes one exist, so the second request shows that
    // an old copy is not handed out unchanged.
    auto greyBefore = tex->greyscale();
    EXPECT_EQ(greyBefore->pixels().atRow(0, 0), (Color32{76, 76, 76, 255}));
    tex->update(PixelBuffer(2, 2, kBlue));
    EXPECT_EQ(tex->greyscale()->pixels().atRow(0, 0), (Color32{29, 29, 29, 255}));
    r->beginFrame(Color::black());
    Mesh m;
    m.addQuad(Rect{0, 0, 50, 50}, kWhite);
    r->drawMesh(m, withTexture(tex));
    r->endFrame();
    EXPECT_TRUE(near(r->readPixels().atScreen(25, 25), kBlue));
    // An update keeps the texture's size: a buffer 3 wide is refused for a texture 2 wide.
    EXPECT_THROW(tex->update(PixelBuffer(3, 2)), RenderError);
}

// Rows replaced alone: the rest keeps its pixels, and what is drawn (by the
// fast path from the CPU copy, by SDL from its upload, made before or after)
// is what a whole update to the same pixels draws.
TEST_F(RenderHeadless, ARowUpdateDrawsAsAWholeUpdateToTheSamePixels) {
    const int size = 8, first = 2, end = 6;
    // The rows outside the range are green, so copying a row too many would show up as green among
    // the red.
    PixelBuffer source(size, size, kGreen);
    // Alpha climbs in steps of 40, from 0 at x 0 to 240 at x 6, and 280 at x 7 wraps to 24. A row
    // thus mixes clear, partly clear and nearly opaque texels, and blending is tested as well.
    for (int row = first; row < end; ++row)
        for (int x = 0; x < size; ++x) source.setAtRow(x, row, Color32{0, 0, 255, uint8_t(40 * x)});
    PixelBuffer expected(size, size, kRed);
    for (int row = first; row < end; ++row)
        for (int x = 0; x < size; ++x) expected.setAtRow(x, row, source.atRow(x, row));
    // Stretches the texture over the whole frame on a coloured background, so that wrong alpha
    // changes the result too. Returns the finished frame for comparison.
    auto drawn = [&](const std::shared_ptr<Texture>& tex) {
        r->beginFrame(Color::fromBytes(10, 200, 30));
        Mesh m;
        m.addQuad(Rect{0, 0, float(W), float(H)}, kWhite);
        r->drawMesh(m, withTexture(tex));
        r->endFrame();
        return r->readPixels();
    };
    // Four combinations: either drawing path, with the texture already drawn once or still fresh
    // when its rows change.
    for (const bool fastPath : {true, false}) {
        for (const bool drawnBefore : {true, false}) {
            SCOPED_TRACE(testing::Message() << "fast path " << fastPath << ", drawn before " << drawnBefore);
            ScopedSetting path("render.softwareFastPath", fastPath ? "true" : "false");
            auto tex = r->createTexture(PixelBuffer(size, size, kRed));
            // The picture is thrown away. The draw is there so that the later row change meets a
            // texture that has already been used.
            if (drawnBefore) drawn(tex);
            tex->updateRows(source, first, end);
            // The CPU copy must be right straight after the call, before anything is drawn.
            EXPECT_EQ(tex->pixels().rgba, expected.rgba);
            auto whole = r->createTexture(PixelBuffer(size, size, kRed));
            whole->update(expected);
            // Both frames come from the same path and settings, so they are compared byte for byte
            // and not with a tolerance.
            EXPECT_EQ(drawn(tex).rgba, drawn(whole).rgba);
        }
    }
    auto tex = r->createTexture(PixelBuffer(size, size, kRed));
    // The range is first to end with end left out. Refused are an end past the 8 rows, an end
    // before the start, and a source of another size even when the rows asked for exist in it.
    EXPECT_THROW(tex->updateRows(source, 5, 9), RenderError);
    EXPECT_THROW(tex->updateRows(source, 4, 3), RenderError);
    EXPECT_THROW(tex->updateRows(PixelBuffer(size, size + 1), 0, 1), RenderError);
    // An empty range is valid and changes nothing. The comparison after it also shows that the
    // refused calls left every pixel red.
    EXPECT_NO_THROW(tex->updateRows(source, 3, 3));
    EXPECT_EQ(tex->pixels().rgba, PixelBuffer(size, size, kRed).rgba);
}

TEST_F(RenderHeadless, ALargeTexturesPixelsAreFreedOnTheReleaseThread) {
    // Counts how many buffers the release thread freed for one texture of this size. The counter
    // only serves as a difference, so the first drain keeps earlier releases out of it and the
    // second waits for this one.
    const auto releasedBy = [](int size) {
        PixelRelease::drain();
        const size_t before = PixelRelease::releasedOffThread();
        // The renderer is a temporary and is gone at the end of this statement, so the texture's
        // pixels are what is left for reset to give up.
        std::shared_ptr<Texture> tex = Renderer::createHeadless(4, 4)->createTexture(PixelBuffer(size, size));
        tex.reset();
        PixelRelease::drain();
        return PixelRelease::releasedOffThread() - before;
    };
    // 1024 * 1024 pixels of 4 bytes are 4 MB and go to the thread; 64 * 64 * 4 is 16 KB and does
    // not.
    EXPECT_EQ(releasedBy(1024), 1u) << "4 MB";
    EXPECT_EQ(releasedBy(64), 0u) << "16 KB, freed at once";
}

TEST_F(RenderHeadless, ReleasedTextureDrawsNothing) {
    auto tex = r->createTexture(PixelBuffer(2, 2, kRed));
    tex->release();
    EXPECT_FALSE(tex->alive());
    r->beginFrame(Color::black());
    Mesh m;
    m.addQuad(Rect{0, 0, 50, 50}, kWhite);
    // A released texture is accepted without an error, and the quad is left out altogether: white
    // vertices without a texture would have shown as white.
    r->drawMesh(m, withTexture(tex));
    r->endFrame();
    EXPECT_TRUE(near(r->readPixels().atScreen(25, 25), kBlack));
}

TEST(RenderLifetime, TextureOutlivingItsRendererIsInert) {
    // Declared outside the block, so the renderer is destroyed first and the texture afterwards.
    std::shared_ptr<Texture> tex;
    {
        auto r = Renderer::createHeadless(16, 16);
        tex = r->createTexture(PixelBuffer(2, 2, kRed));
        EXPECT_TRUE(tex->alive());
    }
    EXPECT_FALSE(tex->alive());
    // Without its renderer no grey copy can be had, so the answer is null, while the CPU pixels
    // stay readable. Callers have to check for null.
    EXPECT_EQ(tex->greyscale(), nullptr);
    EXPECT_EQ(tex->pixels().atRow(1, 1), kRed);
    tex.reset();  // must not touch the destroyed renderer
}

TEST(RenderLifetime, TextureOfAnotherRendererIsRefused) {
    auto a = Renderer::createHeadless(16, 16);
    auto b = Renderer::createHeadless(16, 16);
    auto tex = a->createTexture(PixelBuffer(2, 2, kRed));
    Mesh m;
    m.addQuad(Rect{0, 0, 4, 4}, kWhite);
    b->beginFrame();
    // Unlike a released texture, one that belongs to a different renderer is an error at the draw
    // call.
    EXPECT_THROW(b->drawMesh(m, withTexture(tex)), RenderError);
}

TEST_F(RenderHeadless, ScreenshotPngRoundTrips) {
    // The background in bytes is 0.2 * 255 = 51, 0.4 * 255 = 102 and 0.6 * 255 = 153, as expected
    // from the file further down.
    r->beginFrame(Color(0.2f, 0.4f, 0.6f, 1));
    Mesh m;
    m.addQuad(Rect{10, 10, 30, 30}, kRed);
    r->drawMesh(m);
    r->endFrame();
    // A name per process: the plain and the sanitizer runs (and other checkouts) may run this at once.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("velmora_render_shot_" + std::to_string(::getpid()) + ".png"))
            .string();
    r->saveScreenshotPng(path);
    PixelBuffer back = readPng(path);
    PixelBuffer frame = r->readPixels();
    EXPECT_EQ(back.width, W);
    EXPECT_EQ(back.height, H);
    // PNG is lossless, so the file must hold exactly the frame's bytes.
    EXPECT_EQ(back.rgba, frame.rgba);
    EXPECT_TRUE(near(back.atScreen(20, 20), kRed));
    EXPECT_TRUE(near(back.atScreen(200, 200), Color32{51, 102, 153, 255}));
    // The checks above are EXPECTs, so a failed comparison still gets here and the file does not
    // stay in the temporary folder.
    std::remove(path.c_str());
    EXPECT_THROW(r->saveScreenshotPng("/nonexistent-dir/x.png"), RenderError);
    EXPECT_THROW(readPng("/nonexistent-dir/x.png"), RenderError);
}

TEST_F(RenderHeadless, NotchInsetShrinksSafeAreaAndCoversTheTop) {
    EXPECT_EQ(r->safeArea(), (Rect{0, 0, W, H}));
    // Set after the renderer was made: safeArea has to follow the setting as it is now, not as it
    // was at creation.
    ScopedSetting notch("display.notchInset", "40");
    EXPECT_EQ(r->safeArea(), (Rect{0, 0, W, H - 40}));
    r->beginFrame(Color::white());
    r->endFrame();
    PixelBuffer px = r->readPixels();
    // The inset covers the 40 rows from y 260 to 299 in black even though the frame is cleared to
    // white. H - 40 is the lowest covered row and H - 41 the first one free.
    EXPECT_TRUE(near(px.atScreen(200, H - 1), kBlack));
    EXPECT_TRUE(near(px.atScreen(200, H - 40), kBlack));
    EXPECT_TRUE(near(px.atScreen(200, H - 41), kWhite));
}

// SDL's video driver named for one test, the previous choice restored after.
class ScopedVideoDriver {
public:
    explicit ScopedVideoDriver(const char* name) {
        const char* previous = std::getenv("SDL_VIDEODRIVER");
        // Unset and empty are different states, so the flag remembers which it was; the destructor
        // then sets the old value or removes the variable.
        had_ = previous != nullptr;
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        if (had_) saved_ = previous;
        ::setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~ScopedVideoDriver() { had_ ? ::setenv("SDL_VIDEODRIVER", saved_.c_str(), 1) : ::unsetenv("SDL_VIDEODRIVER"); }

private:
    bool had_ = false;
    std::string saved_;
};

TEST(RenderWindow, DrawsScaledFrameAndReadsTheScreenSizedFrame) {
    // SDL's dummy video driver gives a real window and renderer without a
    // display. Without it SDL picks its offscreen driver on machines with no
    // display, whose EGL libraries leak and fail the sanitizer run.
    ScopedVideoDriver dummy("dummy");
    // The screen is twice the window in each direction, so a mix-up of the two sizes shows up as a
    // factor of 2.
    WindowOptions o;
    o.screenWidth = 200;
    o.screenHeight = 400;
    o.windowWidth = 100;
    o.windowHeight = 200;
    std::unique_ptr<Renderer> r;
    try {
        r = Renderer::createWindow(o);
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no window available: " << e.what();
    }
    EXPECT_FALSE(r->headless());
    r->beginFrame(Color::black());
    Mesh m;
    m.addQuad(Rect{0, 0, 100, 50}, kGreen);
    r->drawMesh(m);
    r->endFrame();
    // The frame read back has the screen's 200 x 400, not the window's 100 x 200, and the mesh is
    // placed in screen units as well.
    PixelBuffer px = r->readPixels();
    ASSERT_EQ(px.width, 200);
    ASSERT_EQ(px.height, 400);
    EXPECT_TRUE(near(px.atScreen(50, 25), kGreen));
    EXPECT_TRUE(near(px.atScreen(150, 25), kBlack));
    // Window point (50, 200) is the bottom edge's middle of the scaled frame.
    EXPECT_EQ(r->windowToScreen({50, 200}), (Vector2{100, 0}));
    // Window y grows downwards and screen y upwards: the top-left corner becomes x 0 * 2 = 0 and y
    // (200 - 0) * 2 = 400.
    EXPECT_EQ(r->windowToScreen({0, 0}), (Vector2{0, 400}));
}

TEST(RenderWindow, ADeferredWindowOpensWithItsDeviceAndReportsAMissingDisplayThen) {
    WindowOptions o;
    o.screenWidth = 200;
    o.screenHeight = 400;
    o.windowWidth = 100;
    o.windowHeight = 200;
    // Splits creation in two: createWindow returns a renderer with no window yet, and makeDevice
    // opens the window and may fail.
    o.deferDevice = true;
    {
        ScopedVideoDriver none("no-such-video-driver");
        // Stands outside the try block on purpose: with a driver that does not exist, this step
        // must still succeed.
        std::unique_ptr<Renderer> r = Renderer::createWindow(o);
        EXPECT_EQ(r->window(), nullptr);
        EXPECT_FALSE(r->headless());
        try {
            r->makeDevice();
            ADD_FAILURE() << "made a window without a video driver";
        } catch (const RenderError& e) {
            EXPECT_NE(std::string(e.what()).find("No display to open a window on"), std::string::npos) << e.what();
        }
        // A failed attempt must not leave the renderer claiming to be ready.
        EXPECT_FALSE(r->deviceReady());
    }
    // The block above has ended, so its renderer is gone and the environment is restored before a
    // usable driver is chosen.
    ScopedVideoDriver dummy("dummy");
    std::unique_ptr<Renderer> r = Renderer::createWindow(o);
    EXPECT_EQ(r->window(), nullptr) << "nothing of the window before its device";
    EXPECT_FALSE(r->deviceReady());
    try {
        r->makeDevice();
    } catch (const RenderError& e) {
        GTEST_SKIP() << "no window available: " << e.what();
    }
    ASSERT_NE(r->window(), nullptr);
    int w = 0, h = 0;
    // SDL reports the window's own size, which is the 100 x 200 asked for and not the 200 x 400 of
    // the screen.
    SDL_GetWindowSize(r->window(), &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 200);
    r->beginFrame(Color::black());
    Mesh m;
    m.addQuad(Rect{0, 0, 100, 50}, kGreen);
    r->drawMesh(m);
    r->endFrame();
    EXPECT_TRUE(near(r->readPixels().atScreen(50, 25), kGreen));
}

TEST_F(RenderHeadless, AScreenSizedPictureIsMappedEvenlyOverBothTriangles) {
    // A 270 x 480 picture of four coloured quadrants over a 1080 x 1920 screen:
    // large triangles overflowed the software rasteriser's texture stepping
    // and drew part of one triangle from the wrong place.
    auto big = Renderer::createHeadless(1080, 1920);
    // Scaled by 4 both ways: the colour borders at column 135 and row 240 land at x 540 and at y
    // 960.
    PixelBuffer picture(270, 480);
    for (int row = 0; row < 480; ++row)
        for (int x = 0; x < 270; ++x)
            picture.setAtRow(x, row, row < 240 ? (x < 135 ? kRed : kGreen) : (x < 135 ? kBlue : kWhite));
    auto tex = big->createTexture(picture);
    Mesh m;
    // Corners run from bottom left over top left and top right to bottom right, with v 1 at the
    // top, so the picture stands upright.
    m.addQuad(UIVertex{{0, 0}, kWhite, {0, 0}}, UIVertex{{0, 1920}, kWhite, {0, 1}}, UIVertex{{1080, 1920}, kWhite, {1, 1}},
              UIVertex{{1080, 0}, kWhite, {1, 0}});
    big->beginFrame(Color::black());
    big->drawMesh(m, withTexture(tex));
    big->endFrame();
    PixelBuffer px = big->readPixels();
    // A grid of 11 by 19 points spread over both triangles. The nearest samples are 20 pixels or
    // more from the colour borders, so filtering there cannot disturb them.
    for (int y = 20; y < 1920; y += 100) {
        for (int x = 20; x < 1080; x += 100) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const Color32 want = y >= 960 ? (x < 540 ? kRed : kGreen) : (x < 540 ? kBlue : kWhite);
            // ASSERT stops at the first wrong point; a misplaced triangle would otherwise report
            // dozens of them.
            ASSERT_TRUE(near(px.atScreen(x, y), want));
        }
    }
}

// Meshes drawn one after another with the same texture and clip go to SDL as
// one batch; a change of texture or clip starts the next. (Headless upright
// rectangles skip SDL unless told otherwise.)
TEST_F(RenderHeadless, MeshesSharingTextureAndClipAreDrawnInOneCall) {
    ScopedSetting throughSdl("render.softwareFastPath", "false");
    auto red = r->createTexture(PixelBuffer(4, 4, kRed));
    auto blue = r->createTexture(PixelBuffer(4, 4, kBlue));
    auto quadAt = [](float x) {
        Mesh m;
        m.addQuad(Rect{x, 100, 20, 20}, kWhite);
        return m;
    };
    DrawState clipped = withTexture(red);
    // The quads end at x 160, so this clip cuts nothing off. It matters only as a change of state
    // that must split the batch.
    clipped.clip = Rect{0, 0, 200, 300};
    struct Case {
        const char* what;
        // Neighbours with equal texture and clip share a call: red, red, blue, blue makes 2 calls,
        // and red, blue, red, blue makes 4 because drawing order must be kept.
        std::vector<DrawState> states;  // one quad each, left to right
        int calls;
    } cases[] = {
        {"one texture", {withTexture(red), withTexture(red), withTexture(red), withTexture(red)}, 1},
        {"alternating textures", {withTexture(red), withTexture(blue), withTexture(red), withTexture(blue)}, 4},
        {"runs of textures", {withTexture(red), withTexture(red), withTexture(blue), withTexture(blue)}, 2},
        {"plain colour between", {withTexture(red), DrawState{}, DrawState{}, withTexture(red)}, 3},
        {"a clip in the middle", {withTexture(red), clipped, clipped, withTexture(red)}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r->beginFrame(Color::black());
        // Quads start at x 20, 60, 100 and 140, each 20 wide; the samples below at 30 + 40 * i are
        // their middles.
        for (size_t i = 0; i < c.states.size(); ++i) r->drawMesh(quadAt(20 + 40 * float(i)), c.states[i]);
        r->endFrame();
        EXPECT_EQ(r->geometryCallsLastFrame(), c.calls);
        const PixelBuffer px = r->readPixels();
        for (size_t i = 0; i < c.states.size(); ++i) {
            // Without a texture the white vertex colour shows.
            const Color32 want = !c.states[i].texture ? kWhite : c.states[i].texture == blue ? kBlue : kRed;
            EXPECT_TRUE(near(px.atScreen(30 + 40 * int(i), 110), want)) << "quad " << i;
        }
    }
}

// A texture changed while triangles that use it wait in the batch: they are
// drawn with the pixels they were queued with, later ones with the new.
TEST_F(RenderHeadless, TextureChangedWhileQueuedKeepsEarlierDrawsAsTheyWere) {
    auto tex = r->createTexture(PixelBuffer(4, 4, kRed));
    Mesh left, right;
    left.addQuad(Rect{20, 100, 40, 40}, kWhite);
    right.addQuad(Rect{100, 100, 40, 40}, kWhite);
    r->beginFrame(Color::black());
    r->drawMesh(left, withTexture(tex));
    // Both draws use the same texture object and no clip, so the update is the one thing that
    // separates them.
    tex->update(PixelBuffer(4, 4, kGreen));
    r->drawMesh(right, withTexture(tex));
    r->endFrame();
    const PixelBuffer px = r->readPixels();
    EXPECT_TRUE(near(px.atScreen(40, 120), kRed));
    EXPECT_TRUE(near(px.atScreen(120, 120), kGreen));
}

// A frame drawn over a part of the screen: that part is cleared and drawn,
// clips included; outside it the last frame stays.
TEST_F(RenderHeadless, RedrawAreaLimitsClearingAndDrawing) {
    Mesh whole;
    // Blue differs from both clear colours, so a pixel left over from this frame cannot be
    // mistaken for a cleared one.
    whole.addQuad(Rect{0, 0, float(W), float(H)}, kBlue);
    r->beginFrame(Color::black());
    r->drawMesh(whole);
    r->endFrame();

    Mesh box;
    box.addQuad(Rect{50, 50, 200, 200}, kGreen);
    DrawState clipped;
    clipped.clip = Rect{0, 0, 120, 300};
    // The area covers x 100..200 and y 100..150. With the clip ending at x 120, green may appear
    // in x 100..120 of it and the rest is cleared to red.
    r->beginFrame(Color(1, 0, 0, 1), Rect{100, 100, 100, 50});
    r->drawMesh(box, clipped);
    r->endFrame();
    const PixelBuffer px = r->readPixels();
    EXPECT_TRUE(near(px.atScreen(110, 120), kGreen)) << "inside the area and the clip";
    EXPECT_TRUE(near(px.atScreen(150, 120), kRed)) << "inside the area, outside the clip: cleared";
    EXPECT_TRUE(near(px.atScreen(60, 60), kBlue)) << "outside the area: the last frame";
    EXPECT_TRUE(near(px.atScreen(150, 160), kBlue)) << "just above the area";
    EXPECT_TRUE(near(px.atScreen(100, 100), kGreen)) << "the area's first pixel";
    EXPECT_TRUE(near(px.atScreen(199, 149), kRed)) << "the area's last pixel";
    EXPECT_TRUE(near(px.atScreen(200, 120), kBlue)) << "past the area's right edge";
}
