// Pictures of the lobby under docs/ (written with VELMORA_WRITE_DOCS=1, always
// into the test's own picture folder), each checked for what it shows.
#include <cstdlib>

#include "support/DocsPictures.h"
#include "LobbyFixture.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/InputEvent.h"

using namespace lobbytest;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const engine::PixelBuffer& p, int x, int yFromTop) {
    engine::Color32 c = p.atRow(x, yFromTop);
    return {c.r, c.g, c.b};
}

// Share of the pixels in a box (top-left origin) that pass `test`.
template <class F>
double share(const engine::PixelBuffer& p, int x0, int y0, int x1, int y1, F test) {
    int hits = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            ++all;
            hits += test(pixelAt(p, x, y)) ? 1 : 0;
        }
    return all ? static_cast<double>(hits) / all : 0;
}

bool plumText(Rgb c) { return c.r < 150 && c.g < 110 && c.b < 140; }                          // the title's plum
bool rose(Rgb c) { return c.r > 200 && c.g < 170 && c.b > 100 && c.b < 200 && c.r - c.g > 60; }  // rose shapes
bool grey(Rgb c) { return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14 && c.r <= 245 && c.r > 120; }
bool colourful(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 40; }

class LobbyPicturesTest : public LobbyTest {
protected:
    engine::PixelBuffer picture(const std::string& name) {
        auto& ui = engine::UIRenderer::of(*world_);
        ui.drawFrame();
        const std::string path = docs_pictures::pathFor(name);
        ui.screenshot(path);
        docs_pictures::publish(path, name);
        return app_->renderer().readPixels();
    }
    // Screen rows from the top of the canvas point y (canvas units, 1:1 on 1080 wide screens).
    int row(float canvasY) const { return static_cast<int>(screenHeight_ - canvasY); }
};

class TallLobbyPicturesTest : public LobbyPicturesTest {
protected:
    TallLobbyPicturesTest() : notch_("display.notchInset", "96") {
        screenWidth_ = 1080;
        screenHeight_ = 2400;
    }
    engine::ScopedSetting notch_;
};

}  // namespace

TEST_F(LobbyPicturesTest, CurrentLevelShowsItsChapterTitleAndPrice) {
    enterLobby(1, 100);
    world_->runFor(1.2);
    auto p = picture("lobby-current-level.png");
    // The chapter picture fills the centre card (a painted scene, not the card's cream).
    EXPECT_GT(share(p, 420, row(1300), 660, row(900), colourful), 0.5);
    // The title under the carousel is written, the price badge shows the rose icon.
    EXPECT_GT(share(p, 300, row(620), 780, row(530), plumText), 0.05);
    EXPECT_GT(share(p, 455, row(500), 510, row(440), rose), 0.3);
    // The neighbour on the left is the first level (a card with its picture), squeezed.
    EXPECT_GT(share(p, 0, row(1250), 120, row(950), colourful), 0.3);
}

TEST_F(LobbyPicturesTest, LockedLevelShowsTheGreyCoverAndNoTitleOrPrice) {
    enterLobby(0, 100);
    focus(1);
    world_->runFor(1.2);
    auto p = picture("lobby-locked-level.png");
    EXPECT_GT(share(p, 320, row(1500), 760, row(1350), grey), 0.6);  // the grey cover's top part
    EXPECT_LT(share(p, 420, row(1300), 660, row(900), colourful), 0.2);
    EXPECT_LT(share(p, 300, row(620), 780, row(530), plumText), 0.01);  // no title
    EXPECT_LT(share(p, 455, row(500), 510, row(440), rose), 0.05);      // no badge icon
}

TEST_F(LobbyPicturesTest, MidDragTheSideItemsAreSqueezed) {
    enterLobby(1, 100);
    world_->runFor(1.2);
    // Press on the carousel and pull it a third of an item to the right, still holding.
    engine::EventSystem* es = engine::EventSystem::current();
    ASSERT_NE(es, nullptr);
    const engine::Vector2 start{540, 1115};
    es->post(engine::InputEvent::down(engine::HeadlessInput::kPointerId, start));
    world_->runFrame();
    for (int i = 1; i <= 6; ++i) {
        es->post(engine::InputEvent::move(engine::HeadlessInput::kPointerId, start + engine::Vector2{30.0f * i, 0}));
        world_->runFrame();
    }
    auto p = picture("lobby-mid-drag.png");
    es->post(engine::InputEvent::up(engine::HeadlessInput::kPointerId, start + engine::Vector2{180, 0}));
    world_->runFrame();
    // The focused card is smaller than a centred one but wider than a neighbour.
    engine::Vector3 scale = itemOfLevel(1)->gameObject()->child(0)->transform()->localScale();
    EXPECT_LT(scale.x, 0.99f);
    EXPECT_GT(scale.x, 0.67f);
    // Each picture of a side item is drawn shorter at its edge facing the
    // centre: count the chapter picture's rows near both edges of the left item.
    auto pictureRows = [&](int x) {
        int n = 0;
        for (int y = row(1600); y < row(600); ++y) {
            Rgb c = pixelAt(p, x, y);
            n += (c.r < 245 || c.g < 215) ? 1 : 0;  // neither the cream card nor the blush background
        }
        return n;
    };
    auto* chapter = itemOfLevel(0)->gameObject()->findByPath("Scale/Level/Photo/Chapter")->rectTransform();
    auto corners = chapter->getWorldCorners();
    const int inner = static_cast<int>(corners[2].x) - 12;
    const int outer = static_cast<int>(corners[0].x) + 12;
    ASSERT_GT(outer, 0);
    EXPECT_GT(pictureRows(outer), pictureRows(inner) + 8);
}

TEST_F(TallLobbyPicturesTest, TallScreenWithANotchKeepsTheBarBelowTheNotch) {
    enterLobby(1, 100);
    world_->runFor(1.2);
    auto p = picture("lobby-1080x2400.png");
    ASSERT_EQ(p.height, 2400);
    // The notch strip (drawn black by the simulated screen) holds no part of
    // the screen; the resource bar with its balance starts right below it.
    auto panel = [](Rgb c) { return c.r > 250 && c.g > 238 && c.b > 242; };  // the bar's white to blush
    EXPECT_LT(share(p, 40, 0, 500, 94, panel), 0.001);
    EXPECT_GT(share(p, 60, 140, 480, 280, panel), 0.5);
    EXPECT_GT(share(p, 120, 96 + 40, 340, 96 + 110, plumText), 0.02);  // "100/100"
    // The carousel and the start button stand around the middle of the taller screen.
    EXPECT_GT(share(p, 420, 800, 660, 1140, colourful), 0.5);
    EXPECT_GT(share(p, 320, 1900, 760, 1980, rose), 0.4);
    // Below the notch the background covers the whole frame: no black bars or stray pixels.
    EXPECT_EQ(share(p, 0, 100, 1080, 2400, [](Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; }), 0.0);
}
