// Pictures of the puzzle for docs/: a shuffled board with a tile half way to
// the hole, and the end view. Each is checked for what it shows: the tiles
// carry the chapter picture's ninths where the board says, the hole shows the
// background, the dragged tile its highlight; the end view the whole picture
// and the end button.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PuzzlePanelFixture.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/image/Texture2D.h"

namespace puzzle_test {
namespace {

constexpr const char* Picture = "Assets/AutoBundles/Pictures/Chapter/Level_01/blossom.png";

class PuzzleScreenshotTest : public PuzzlePanelFixture {
protected:
    void SetUp() override {
        PuzzlePanelFixture::SetUp();
        if (HasFatalFailure()) return;
        handle_ = engine::AssetCatalogue::global().loadAsset<engine::Texture2D>(Picture);
        picture_ = handle_.waitForCompletion();
        ASSERT_TRUE(picture_);
    }
    void TearDown() override {
        if (handle_.valid()) handle_.release();
        PuzzlePanelFixture::TearDown();
    }

    // The chapter picture's colour at a screen point of the solved layout
    // (the 1064 x 1064 picture is centred on the 1080 x 1920 screen).
    engine::Color32 pictureAt(engine::Vector2 screen) const {
        const float side = 1064.0f;
        const engine::Color c =
            picture_->getPixelBilinear((screen.x - (1080.0f - side) / 2) / side, (screen.y - (1920.0f - side) / 2) / side);
        auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
        return {static_cast<uint8_t>(byte(c.r)), static_cast<uint8_t>(byte(c.g)), static_cast<uint8_t>(byte(c.b)), 255};
    }
    static bool near(engine::Color32 a, engine::Color32 b, int tolerance = 14) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static std::string text(engine::Color32 c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
    // A point a quarter into cell p from its centre towards its lower left,
    // clear of the tile edges and the hint button.
    engine::Vector2 probe(int p) const { return cellWorld(p) + engine::Vector2{-60, -90}; }

    engine::AsyncHandle<engine::Texture2D> handle_;
    std::shared_ptr<engine::Texture2D> picture_;
};

TEST_F(PuzzleScreenshotTest, AShuffledBoardMidDragAndTheEndView) {
    // A shuffled board: the hole in the middle row, tile 5 on its right half way in.
    setBoard({1, 2, 5, 3, 0, 8, 6, 4, 7}, {});
    const int dragged = 8;
    const engine::Vector2 from = worldOf(dragged);
    press(from);
    moveTo(from + engine::Vector2{-60, 0});
    moveTo(from + engine::Vector2{-180, 0});
    const engine::PixelBuffer mid = screenshot("puzzle-drag.png");

    // Tiles in rows 1 and 2 that stay put show their own ninth of the picture.
    const PuzzleCells board = cells();
    for (int p : {3, 6, 7}) {
        const int t = board[p];
        const engine::Vector2 shown = probe(p);
        const engine::Vector2 home = shown - cellWorld(p) + cellWorld(t);
        EXPECT_TRUE(near(mid.atScreen(static_cast<int>(shown.x), static_cast<int>(shown.y)), pictureAt(home)))
            << "cell " << p << " tile " << t << ": " << text(mid.atScreen(static_cast<int>(shown.x), static_cast<int>(shown.y)))
            << " vs " << text(pictureAt(home));
    }
    // The hole's left part shows the level's light background, not the picture.
    const engine::Vector2 holeLeft = cellWorld(4) + engine::Vector2{-140, 0};
    const engine::Color32 hole = mid.atScreen(static_cast<int>(holeLeft.x), static_cast<int>(holeLeft.y));
    EXPECT_GT(hole.r, 235);
    EXPECT_GT(hole.g, 215);
    EXPECT_GT(hole.b, 215);
    EXPECT_FALSE(near(hole, pictureAt(holeLeft), 8)) << text(hole);
    // The dragged tile, moved 180 to the left, carries its picture and its rose highlight.
    const engine::Vector2 tileNow = worldOf(dragged);
    EXPECT_EQ(tileNow, (from + engine::Vector2{-180, 0}));
    const engine::Vector2 inside = tileNow + engine::Vector2{-40, -120};
    EXPECT_TRUE(near(mid.atScreen(static_cast<int>(inside.x), static_cast<int>(inside.y)),
                     pictureAt(cellWorld(dragged) + engine::Vector2{-40, -120})));
    int rose = 0;
    const int edgeX = static_cast<int>(tileNow.x - 180 + 4);
    for (int y = static_cast<int>(tileNow.y) - 200; y < static_cast<int>(tileNow.y) + 200; ++y) {
        const engine::Color32 c = mid.atScreen(edgeX, y);
        rose += c.r > 200 && c.g < 160 && c.b > 110 && c.b < 190;
    }
    EXPECT_GT(rose, 300) << "highlight pixels on the dragged tile's left edge";

    // Let go, then solve by hand from a board one move away.
    release(from + engine::Vector2{-180, 0});
    setBoard({1, 0, 2, 3, 4, 5, 6, 7, 8}, {});
    dragIntoHole(1);
    seconds(1.6);  // end view and the shine's sweep
    const engine::PixelBuffer end = screenshot("puzzle-end.png");
    for (int p : {3, 4, 5, 6, 8}) {  // cell 7 holds the end button
        const engine::Vector2 at = probe(p);
        EXPECT_TRUE(near(end.atScreen(static_cast<int>(at.x), static_cast<int>(at.y)), pictureAt(at)))
            << "cell " << p << ": " << text(end.atScreen(static_cast<int>(at.x), static_cast<int>(at.y)));
    }
    // The end button (rose) at the bottom centre, the hint button gone.
    const engine::Vector3 button = panel_->endBtn->transform()->position();
    const engine::Color32 b = end.atScreen(static_cast<int>(button.x) - 150, static_cast<int>(button.y));
    EXPECT_GT(b.r, 200);
    EXPECT_LT(b.g, 190);
    EXPECT_FALSE(panel_->TipsGroup()->activeInHierarchy());
}

}  // namespace
}  // namespace puzzle_test
