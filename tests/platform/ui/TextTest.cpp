#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

const FontSource kSerifCjk{"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2, {}};

class UiText : public UiTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kSerifCjk.path)) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    }
    Text* makeText(const std::string& s, Vector2 size = {300, 100}) {
        Text* t = makeUI("Text", root, {0, 0}, size)->addComponent<Text>();
        t->setFont(kSerifCjk);
        t->setFontSize(30);
        t->setText(s);
        return t;
    }
};

TEST_F(UiText, DefaultsAndGlyphQuads) {
    Text* t = makeText("中文 ok");
    Text fresh;
    EXPECT_EQ(fresh.fontSize(), 14);
    EXPECT_EQ(toColor32(fresh.color()), (Color32{50, 50, 50, 255}));
    EXPECT_EQ(fresh.alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(fresh.horizontalOverflow(), HorizontalWrapMode::Wrap);
    EXPECT_EQ(fresh.verticalOverflow(), VerticalWrapMode::Truncate);
    EXPECT_FALSE(fresh.resizeTextForBestFit());
    EXPECT_EQ(fresh.resizeTextMinSize(), 10);
    EXPECT_EQ(fresh.resizeTextMaxSize(), 40);
    EXPECT_TRUE(fresh.supportRichText());
    Mesh m = t->mesh();
    // Four inked glyphs (the space has none), four vertices each.
    EXPECT_EQ(m.vertices.size(), 16u);
    for (const auto& v : m.vertices) {
        EXPECT_GE(v.position.x, -150);
        EXPECT_LE(v.position.y, 50);  // upper-left alignment: below the top edge
    }
    t->setText("");
    EXPECT_TRUE(t->mesh().empty());
}

TEST_F(UiText, PreferredSizesAndRebuildOnScaleChange) {
    Text* t = makeText("一二三四五六七八九十");
    t->rectTransform()->setSizeDelta({100, 40});
    const float w = t->preferredWidth();
    EXPECT_NEAR(w, 300, 30);  // ten ideographs of about one em each
    // Wrapped at 100 units: about three per line, four lines.
    EXPECT_GT(t->preferredHeight(), 3 * 30);
    t->rectTransform()->setSizeDelta({1000, 40});
    EXPECT_LT(t->preferredHeight(), 2 * 45);

    t->mesh();
    const int builds = t->rebuildCount();
    canvas->setScaleFactor(2);  // sharper glyphs needed: the mesh is rebuilt
    t->mesh();
    EXPECT_EQ(t->rebuildCount(), builds + 1);
}

TEST_F(UiText, ShadowAndOutlineCopiesBehindTheOriginal) {
    Text* t = makeText("中");
    t->setColor({1, 1, 1, 0.5f});
    const Mesh plain = t->mesh();
    ASSERT_EQ(plain.vertices.size(), 4u);
    auto* shadow = t->gameObject()->addComponent<Shadow>();
    EXPECT_EQ(shadow->effectDistance(), (Vector2{1, -1}));
    Mesh m = t->mesh();
    ASSERT_EQ(m.vertices.size(), 8u);
    EXPECT_NEAR(m.vertices[0].position.x, plain.vertices[0].position.x + 1, 1e-4);
    EXPECT_NEAR(m.vertices[0].position.y, plain.vertices[0].position.y - 1, 1e-4);
    EXPECT_EQ(m.vertices[0].color, (Color32{0, 0, 0, 128 * 128 / 255}));  // effect alpha x vertex alpha
    EXPECT_EQ(m.vertices[4], plain.vertices[0]);                         // original last, on top
    shadow->setEffectDistance({700, -2});
    EXPECT_EQ(shadow->effectDistance(), (Vector2{600, -2}));
    shadow->setEnabled(false);
    EXPECT_EQ(t->mesh().vertices.size(), 4u);

    auto* outline = t->gameObject()->addComponent<Outline>();
    outline->setEffectDistance({2, 3});
    outline->setUseGraphicAlpha(false);
    outline->setEffectColor({1, 0, 0, 1});
    m = t->mesh();
    ASSERT_EQ(m.vertices.size(), 20u);
    const Vector2 offsets[4] = {{2, 3}, {2, -3}, {-2, 3}, {-2, -3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.vertices[i * 4].position.x - plain.vertices[0].position.x, offsets[i].x, 1e-4);
        EXPECT_NEAR(m.vertices[i * 4].position.y - plain.vertices[0].position.y, offsets[i].y, 1e-4);
        EXPECT_EQ(m.vertices[i * 4].color, (Color32{255, 0, 0, 255}));
    }
    // Shadow then outline, in component order: both apply.
    shadow->setEnabled(true);
    EXPECT_EQ(t->mesh().vertices.size(), 40u);
}

TEST_F(UiText, DrawsLegibleGlyphsHeadless) {
    auto renderer = Renderer::createHeadless(int(kW), int(kH));
    UIRenderer::of(world).attachRenderer(renderer.get());
    Text* t = makeText("中文");
    t->setColor(Color::white());
    t->setAlignment(TextAnchor::MiddleCenter);
    world.runFrame();
    const PixelBuffer px = renderer->readPixels();
    int lit = 0, outside = 0;
    for (int y = 0; y < int(kH); ++y)
        for (int x = 0; x < int(kW); ++x) {
            const bool on = px.atScreen(x, y).r > 128;
            const bool inRect = x >= 50 && x < 350 && y >= 100 && y < 200;
            (inRect ? lit : outside) += on ? 1 : 0;
        }
    EXPECT_GT(lit, 150);  // two 30-unit ideographs have plenty of ink
    EXPECT_EQ(outside, 0);
    UIRenderer::of(world).attachRenderer(nullptr);
}

// The drawn glyph must be its rasterised picture, row for row: the bottom
// strokes of 重 and 正 were lost (the renderer sampled a quad's texels short
// by one, dropping its last row and column) or smeared over two rows (glyph
// quads between whole pixels).
TEST_F(UiText, GlyphsAreDrawnRowForRowAsRasterised) {
    auto renderer = Renderer::createHeadless(int(kW), int(kH));
    UIRenderer::of(world).attachRenderer(renderer.get());
    struct Case {
        char32_t codePoint;
        const char* utf8;
        int size;
        Vector2 offset;  // canvas units, fractions included
    };
    const Case cases[] = {
        {U'重', "重", 22, {0, 0}},     {U'重', "重", 30, {0.3f, 0.5f}}, {U'重', "重", 40, {0.5f, 0.25f}},
        {U'正', "正", 22, {0.7f, 0.5f}}, {U'正', "正", 36, {0, 0}},       {U'正', "正", 48, {0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.utf8) + " at " + std::to_string(c.size));
        Text* t = makeText(c.utf8);
        t->setFontSize(c.size);
        t->setColor(Color::white());
        t->setAlignment(TextAnchor::MiddleCenter);
        t->rectTransform()->setAnchoredPosition(c.offset);
        world.runFrame();
        const PixelBuffer px = renderer->readPixels();
        const RasterGlyph raster = t->font()->rasterize(c.codePoint, c.size, {});
        ASSERT_FALSE(raster.pixels.empty());

        // The drawn ink's box, rows top first.
        int x0 = px.width, y0 = px.height, x1 = -1, y1 = -1;
        for (int row = 0; row < px.height; ++row)
            for (int x = 0; x < px.width; ++x)
                if (px.atRow(x, row).r > 0) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, row), y1 = std::max(y1, row);
        ASSERT_GE(x1, 0) << "nothing drawn";
        EXPECT_EQ(x1 - x0 + 1, raster.pixels.width);
        EXPECT_EQ(y1 - y0 + 1, raster.pixels.height);

        // Every row carries the ink of its raster row; the bottom stroke, the
        // glyph's last rows, at full strength.
        const int rows = std::min(y1 - y0 + 1, raster.pixels.height);
        for (int r = 0; r < rows; ++r) {
            int drawn = 0, expected = 0;
            for (int x = 0; x < raster.pixels.width; ++x) {
                expected += raster.pixels.atRow(x, r).a;
                drawn += x0 + x < px.width ? px.atRow(x0 + x, y0 + r).r : 0;
            }
            EXPECT_NEAR(drawn, expected, expected * 0.03 + 8) << "row " << r << " of " << rows;
        }
        engine::destroyImmediate(t->gameObject());
    }
    UIRenderer::of(world).attachRenderer(nullptr);
}

// Glyph quads start on whole screen pixels wherever the text stands, so a
// filtering renderer (the window's) maps texels onto pixels one to one.
TEST_F(UiText, GlyphQuadsLandOnWholePixels) {
    for (Vector2 offset : {Vector2{0, 0}, Vector2{0.3f, 0.5f}, Vector2{10.75f, -3.2f}}) {
        for (float scale : {1.0f, 1.5f}) {
            SCOPED_TRACE(std::to_string(offset.x) + "," + std::to_string(offset.y) + " x" + std::to_string(scale));
            canvas->setScaleFactor(scale);
            Text* t = makeText("重新尝试");
            t->setAlignment(TextAnchor::MiddleCenter);
            t->rectTransform()->setAnchoredPosition(offset);
            world.runFrame();
            const Matrix2D m = t->rectTransform()->localToWorldMatrix();
            const Mesh mesh = t->mesh();
            ASSERT_FALSE(mesh.vertices.empty());
            for (const UIVertex& v : mesh.vertices) {
                const Vector2 p = m.transformPoint({v.position.x, v.position.y});
                EXPECT_NEAR(p.x, std::round(p.x), 1e-3);
                EXPECT_NEAR(p.y, std::round(p.y), 1e-3);
            }
            engine::destroyImmediate(t->gameObject());
        }
    }
}

}  // namespace

