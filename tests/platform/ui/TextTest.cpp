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

}  // namespace
