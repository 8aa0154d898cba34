// Frames redrawn only where graphics changed must show exactly what a whole
// redraw of the same state shows.
#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/base/Settings.h"
#include "engine/core/FrameStats.h"
#include "engine/ui/FrameDamage.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

// The font may be absent on a machine; the fixture checks the path before it creates the label.
const FontSource kSerifCjk{"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2, {}};

// A picture with detail in every texel, so a wrong sample shows.
std::shared_ptr<Texture2D> patterned(int w, int h, int seed) {
    auto t = std::make_shared<Texture2D>(w, h);
    // Texel (5, 2) with seed 1 gets red 5 x 37 + 11 = 196, green 2 x 53 + 7 = 113 and blue 11.
    // Each fifth column has alpha 160, so what lies beneath shows through and a redraw that
    // blended over old pixels would differ.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y, Color32{uint8_t((x * 37 + seed * 11) & 255), uint8_t((y * 53 + seed * 7) & 255),
                                      uint8_t((x * y + seed) & 255), uint8_t(x % 5 == 0 ? 160 : 255)});
    return t;
}

// Sets up a scene with one graphic for each kind of difficulty: a full-screen backdrop, a card
// that can fade, a turned picture, one cut by a mask, a translucent badge and, where the font
// exists, a text. The tests change these through the pointers and compare the frames that result.
class PartialRedraw : public UiTest {
protected:
    // Has the size of the fixture's canvas in pixels. The UIRenderer is handed a plain pointer to
    // it, so it must be detached before this member is destroyed.
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(int(kW), int(kH));
    UIRenderer& ui = UIRenderer::of(world);
    RawImage* backdrop = nullptr;
    RawImage* card = nullptr;
    RawImage* turned = nullptr;
    RawImage* clipped = nullptr;
    Image* badge = nullptr;
    CanvasGroup* cardGroup = nullptr;
    // Stays null when the font file is missing, so each use needs a check.
    Text* label = nullptr;

    void SetUp() override {
        ui.attachRenderer(renderer.get());
        ui.setClearColor(Color{0.1f, 0.2f, 0.3f, 1});
        backdrop = makeUI("Backdrop", root, {0, 0}, {kW, kH})->addComponent<RawImage>();
        backdrop->setTexture(patterned(64, 48, 1));
        card = makeUI("Card", root, {-80, 30}, {90, 120})->addComponent<RawImage>();
        card->setTexture(patterned(30, 40, 2));
        cardGroup = card->gameObject()->addComponent<CanvasGroup>();
        turned = makeUI("Turned", root, {60, -40}, {70, 50})->addComponent<RawImage>();
        turned->setTexture(patterned(14, 10, 3));
        // A turned picture covers a slanted area, so its damaged rectangle must be the box around
        // its corners, not its own width and height.
        turned->rectTransform()->setLocalRotation(30);
        GameObject* window = makeUI("Window", root, {120, 60}, {100, 80});
        window->addComponent<RectMask2D>();
        // Sticks out of the window by 25 units on the right and 15 at the top, so the mask really
        // cuts it.
        clipped = makeUI("Clipped", window, {30, 20}, {90, 70})->addComponent<RawImage>();
        clipped->setTexture(patterned(18, 14, 4));
        badge = makeImage("Badge", root, {-20, -100}, {40, 40});
        badge->setColor({1, 0.5f, 0, 0.8f});
        if (std::filesystem::exists(kSerifCjk.path)) {
            label = makeUI("Label", root, {0, 110}, {300, 50})->addComponent<Text>();
            label->setFont(kSerifCjk);
            label->setFontSize(28);
            label->setColor({1, 1, 1, 1});
            label->setText("你");
        }
        // Draws the starting state, so a test's first change has an earlier frame to be compared
        // with.
        world.runFrame();
    }
    // Runs before the fixture's members are destroyed, while the renderer still exists.
    void TearDown() override { ui.attachRenderer(nullptr); }
};

// Each change is small: the frame after it is redrawn in part, and a whole
// redraw of the same state gives the same pixels.
TEST_F(PartialRedraw, PixelsMatchAWholeRedraw) {
    // The changes build on one another in this order and are not undone. The graphic that appears,
    // for instance, is the badge removed by the step before it.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool partial;      // small enough to be redrawn in part
        // Two changes far apart must keep separate areas; one box around both would still give the
        // right pixels but redraw far more.
        size_t areas = 1;  // at least
    } changes[] = {
        {"a move by a whole pixel", [&] { card->rectTransform()->setAnchoredPosition({-70, 30}); }, true},
        {"a move by a fraction", [&] { card->rectTransform()->setAnchoredPosition({-69.4f, 31.7f}); }, true},
        {"a fade", [&] { cardGroup->setAlpha(0.45f); }, true},
        {"a turn", [&] { turned->rectTransform()->setLocalRotation(41); }, true},
        {"a scroll under a mask", [&] { clipped->rectTransform()->setAnchoredPosition({10, 5}); }, true},
        {"a colour", [&] { badge->setColor({0.2f, 0.9f, 0.4f, 0.6f}); }, true},
        {"typing one character", [&] { if (label) label->setText("你好"); }, true},
        {"typing two more", [&] { if (label) label->setText("你好，早"); }, true},
        {"a removal", [&] { badge->gameObject()->setActive(false); }, true},
        {"a graphic appearing", [&] { badge->gameObject()->setActive(true); }, true},
        {"a move out of the screen", [&] { card->rectTransform()->setAnchoredPosition({-260, 30}); }, true},
        {"two changes far apart",
         [&] {
             badge->setColor({0.9f, 0.1f, 0.1f, 1});
             clipped->rectTransform()->setAnchoredPosition({20, 15});
         },
         true, 2},
        {"a change under another graphic", [&] { backdrop->setColor({0.9f, 0.9f, 1, 1}); }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        if (!label && std::string(c.what).starts_with("typing")) continue;  // no CJK font here
        // The counter runs on through the whole test, so each step compares against its own
        // starting value.
        const uint64_t partialBefore = ui.framesPartlyRedrawn();
        c.apply();
        world.runFrame();
        // The backdrop fills the screen, so changing its colour leaves nothing to save and must
        // not count as a partial frame.
        EXPECT_EQ(ui.framesPartlyRedrawn(), partialBefore + (c.partial ? 1 : 0));
        if (c.partial) {
            ASSERT_FALSE(ui.lastRedrawAreas().empty());
            EXPECT_GE(ui.lastRedrawAreas().size(), c.areas);
            float total = 0;
            for (const Rect& a : ui.lastRedrawAreas()) total += a.width * a.height;
            // Guards the gain as well as the pixels: areas that together took half the screen
            // would pass the comparison below but save little.
            EXPECT_LT(total, kW * kH / 2);
        }
        // Read before drawFrame, which replaces the picture. The world does not run in between, so
        // both pictures show the same state.
        const PixelBuffer inPart = renderer->readPixels();
        ui.drawFrame();
        const PixelBuffer whole = renderer->readPixels();
        ASSERT_EQ(inPart.rgba.size(), whole.rgba.size());
        // first begins past the end, so the first difference found replaces it. It counts bytes,
        // four to a pixel: byte 4 x (kW + 3) is pixel 3 of row 1.
        size_t differing = 0, first = whole.rgba.size();
        for (size_t i = 0; i < whole.rgba.size(); ++i)
            if (inPart.rgba[i] != whole.rgba[i]) {
                ++differing;
                first = std::min(first, i);
            }
        EXPECT_EQ(differing, 0u) << "first at pixel " << (first / 4) % int(kW) << "," << (first / 4) / int(kW)
                                 << " (rows top first)";
    }
}

// Swapping two overlapping graphics changes what covers what without either
// changing its own look: that frame is drawn whole.
TEST_F(PartialRedraw, ReorderedGraphicsAreDrawnWhole) {
    const uint64_t partialBefore = ui.framesPartlyRedrawn();
    // The overlap is set up in a frame of its own. That frame is still partial, which shows that
    // the move is not what forces the whole redraw later.
    badge->rectTransform()->setAnchoredPosition({-80, 30});  // over the card
    world.runFrame();
    EXPECT_EQ(ui.framesPartlyRedrawn(), partialBefore + 1);
    badge->gameObject()->setAsFirstSibling();
    world.runFrame();
    // Still one more than at the start, so the reordering frame added nothing to the partial
    // count.
    EXPECT_EQ(ui.framesPartlyRedrawn(), partialBefore + 1);
    // An empty list stands for a frame drawn whole.
    EXPECT_TRUE(ui.lastRedrawAreas().empty());
    const PixelBuffer drawn = renderer->readPixels();
    ui.drawFrame();
    EXPECT_TRUE(drawn.rgba == renderer->readPixels().rgba);
}

// The frame statistics tell frames drawn whole, in part and not at all apart.
TEST_F(PartialRedraw, FrameStatisticsCountHowEachFrameWasDrawn) {
    // The statistics are shared by the whole process. They are cleared before and after, and
    // enabled just for the three frames counted here.
    FrameStats& stats = FrameStats::global();
    stats.clear();
    stats.setEnabled(true);
    world.runFrame();                                             // nothing changed
    card->rectTransform()->setAnchoredPosition({-60, 30});
    world.runFrame();                                             // in part
    backdrop->setColor({0.5f, 0.5f, 0.5f, 1});
    world.runFrame();                                             // whole
    stats.setEnabled(false);
    const auto j = nlohmann::json::parse(stats.toJson());
    stats.clear();
    EXPECT_EQ(j["drawn"]["nothing"]["frames"], 1);
    EXPECT_EQ(j["drawn"]["inPart"]["frames"], 1);
    EXPECT_EQ(j["drawn"]["whole"]["frames"], 1);
}

// The simulated notch stays black over every redrawn area it crosses.
TEST_F(PartialRedraw, TheNotchBandCoversEveryRedrawnArea) {
    ScopedSetting notch("display.notchInset", "40");
    // The band has to be in the picture before the small changes come, so a redraw is asked for
    // and one frame is run first.
    ui.forceRedraw();
    world.runFrame();
    // Two changes under the band, far apart.
    if (label) label->rectTransform()->setAnchoredPosition({-120, 125});
    clipped->rectTransform()->setAnchoredPosition({25, 60});
    badge->rectTransform()->setAnchoredPosition({-150, 120});
    world.runFrame();
    const PixelBuffer inPart = renderer->readPixels();
    ui.drawFrame();
    EXPECT_TRUE(inPart.rgba == renderer->readPixels().rgba);
    // y counts from the bottom, so this pixel is 5 below the top edge, well within the inset of
    // 40.
    EXPECT_EQ(inPart.atScreen(50, int(kH) - 5), (Color32{0, 0, 0, 255}));
}

TEST_F(PartialRedraw, OffWhenSwitchedOff) {
    // The move below is as small as those redrawn in part elsewhere, so the switch alone accounts
    // for the whole redraw.
    ui.setPartialRedraw(false);
    const uint64_t partialBefore = ui.framesPartlyRedrawn();
    card->rectTransform()->setAnchoredPosition({-75, 30});
    world.runFrame();
    EXPECT_EQ(ui.framesPartlyRedrawn(), partialBefore);
    EXPECT_TRUE(ui.lastRedrawAreas().empty());
}

// Damaged rectangles that overlap or lie close are drawn as one; far apart
// they stay apart, at most four; the result never overlaps itself.
TEST(FrameDamageJoin, CloseRectanglesJoinFarOnesStayApart) {
    // In the chain, the third rectangle spans x 40 to 210 and meets both others, which do not meet
    // each other; all three must end as one. The six far apart exceed the limit of four, so some
    // are joined in spite of the distance.
    struct Case {
        const char* what;
        std::vector<Rect> rects;
        size_t areas;
    } cases[] = {
        {"one", {{10, 10, 20, 20}}, 1},
        {"overlapping", {{10, 10, 20, 20}, {25, 25, 20, 20}}, 1},
        {"touching halves", {{10, 10, 20, 20}, {30, 10, 20, 20}}, 1},
        {"far apart", {{0, 0, 20, 20}, {300, 200, 20, 20}}, 2},
        {"six far apart", {{0, 0, 10, 10}, {100, 0, 10, 10}, {200, 0, 10, 10}, {0, 200, 10, 10},
                           {100, 200, 10, 10}, {200, 200, 10, 10}}, 4},
        {"a chain that ends overlapping", {{0, 0, 50, 50}, {200, 0, 50, 50}, {40, 0, 170, 20}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Rect> joined = FrameDamage::join(c.rects);
        EXPECT_EQ(joined.size(), c.areas);
        // Joining may enlarge an area but must not lose damage, or stale pixels would stay on the
        // screen.
        for (const Rect& r : c.rects) {
            bool covered = false;
            for (const Rect& j : joined)
                covered = covered || (j.xMin() <= r.xMin() && j.yMin() <= r.yMin() && j.xMax() >= r.xMax() &&
                                      j.yMax() >= r.yMax());
            EXPECT_TRUE(covered) << "every damaged rectangle lies inside one area";
        }
        for (size_t i = 0; i < joined.size(); ++i)
            for (size_t k = i + 1; k < joined.size(); ++k) {
                const Rect &a = joined[i], &b = joined[k];
                // Two rectangles overlap when their spans cross on both axes. The strict
                // comparisons let areas share an edge, since no pixel is then drawn twice.
                EXPECT_FALSE(a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax());
            }
    }
}

}  // namespace
