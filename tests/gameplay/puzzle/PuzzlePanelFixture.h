#pragma once
// The real game with the in-game scene entered on a level of puzzle records
// (the shipped Level_01 puzzle picture), and helpers to set up a board, drag
// tiles with pointer events and read what the panel shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/HeadlessInput.h"
#include "engine/ui/events/InputEvent.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/screens/InGamePuzzlePanel.h"
#include "gameplay/screens/LevelScreenFixture.h"
#include "support/TempFolder.h"

namespace puzzle_test {

// A picture of the test asset root whose sub-picture names try the tile
// rule: "names_10" listed first, "names_1" to "names_9" without "names_5".
inline const std::string NamesPicture = "Assets/AutoBundles/Pictures/PuzzleTest/names.png";

// The game's content seen through links, plus Pictures/PuzzleTest/names.png
// (the shipped blossom street with a side file of its own).
inline std::filesystem::path buildAssetRoot(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    const fs::path real = engine::AssetCatalogue::defaultRoot();
    fs::create_directories(root / "AutoBundles" / "Pictures" / "PuzzleTest");
    fs::create_symlink(real / "catalogue.json", root / "catalogue.json");
    fs::create_directory_symlink(real / "Resources", root / "Resources");
    for (const auto& entry : fs::directory_iterator(real / "AutoBundles"))
        if (entry.path().filename() != "Pictures")
            fs::create_directory_symlink(entry.path(), root / "AutoBundles" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "AutoBundles" / "Pictures"))
        fs::create_directory_symlink(entry.path(), root / "AutoBundles" / "Pictures" / entry.path().filename());
    const fs::path test = root / "AutoBundles" / "Pictures" / "PuzzleTest";
    fs::copy_file(real / "AutoBundles" / "Pictures" / "Chapter" / "Level_01" / "blossom.png", test / "names.png");
    std::ofstream atlas(test / "names.png.atlas");
    atlas << "{\"pixelsPerUnit\": 100, \"frames\": [{\"name\": \"names_10\", \"x\": 90, \"y\": 0, \"w\": 90, \"h\": 160}";
    for (int i = 1; i <= 9; ++i)
        if (i != 5)
            atlas << ", {\"name\": \"names_" << i << "\", \"x\": " << ((i - 1) % 3) * 90 << ", \"y\": " << ((i - 1) / 3) * 160
                  << ", \"w\": 90, \"h\": 160}";
    atlas << "]}\n";
    return root;
}

inline std::shared_ptr<PuzzleGamePlayData> puzzleRecord(
    const std::string& picture = "Assets/AutoBundles/Pictures/Chapter/Level_01/blossom.png") {
    auto record = std::make_shared<PuzzleGamePlayData>();
    record->titleText = "樱花街道";
    record->contentText = "拖动拼图，还原完整的画面";
    record->chapterImage = engine::AssetReference(picture);
    return record;
}

// What the screen shows once a puzzle ended, for comparing two endings.
struct EndView {
    bool boardShown, chapterShown, shineEnabled, endShown, tipsShown;
    float holeAlpha;
    bool maskHeld;
    bool operator==(const EndView&) const = default;
};

class PuzzlePanelFixture : public level_test::LevelScreenFixture {
protected:
    PuzzlePanelFixture() : assetRoot_(buildAssetRoot(assets_.path() / "assets")), assetsSetting_("assets.root", assetRoot_.string()) {}

    void SetUp() override {
        LevelScreenFixture::SetUp();
        bootToLobby();
        if (HasFatalFailure()) return;
        useRecords(records());
        enter(0, SceneManager::InGameScene, "InGame");
        if (HasFatalFailure()) return;
        engine::GameObject* o =
            engine::GameObject::findInScenes("InGameCanvas/SafeArea/ChildPanel/InGamePuzzlePanel", true);
        ASSERT_NE(o, nullptr);
        panel_ = o->getComponent<InGamePuzzlePanel>();
        ASSERT_NE(panel_, nullptr);
        ASSERT_TRUE(runUntil([this] { return panel_->gameObject()->activeInHierarchy(); }));
        frames(2);
    }

    virtual std::vector<std::shared_ptr<BaseGamePlayData>> records() { return {puzzleRecord()}; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) world_->runFrame();
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

    engine::GameObject* tile(int i) const { return panel_->imageArray[i]->gameObject(); }
    // Tiles that may be dragged now, in tile order.
    std::vector<int> draggable() const {
        std::vector<int> out;
        for (int i = 0; i < InGamePuzzlePanel::TileCount; ++i)
            if (panel_->uiDragItemArray[i]->enabled()) out.push_back(i);
        return out;
    }
    // Puts tile cells[p] into cell p, replaces the record and lets the
    // hole's neighbours move.
    void setBoard(const PuzzleCells& cells, std::list<Step> record) {
        for (int p = 0; p < PuzzleGrid::CellCount; ++p)
            tile(cells[p])->transform()->setLocalPosition(panel_->solvedLocalPositions[p]);
        panel_->positionHelp->RefreshAllImagePosition();
        panel_->puzzzleTraceHelp.stepLinkledList = std::move(record);
        panel_->RefreshDragItem();
    }
    PuzzleCells cells() const {
        PositionHelp grid = *panel_->positionHelp;
        grid.RefreshAllImagePosition();
        return grid.positionImageIndexArray;
    }
    // The hole swapped with the tile in `cell`; when that tile is next to
    // the hole's home the record is its one move there, else empty.
    void holeAt(int cell) {
        PuzzleCells c = PuzzleBoardRules::Solved();
        std::swap(c[0], c[cell]);
        std::list<Step> record;
        if (cell == 1 || cell == 3) record.push_back(Step{static_cast<uint8_t>(cell), PuzzleGrid::GetDirector(cell, 0)});
        setBoard(c, record);
    }

    engine::Vector2 worldOf(int i) const {
        const engine::Vector3 p = tile(i)->transform()->position();
        return {p.x, p.y};
    }
    // The solved position of cell p in world space.
    engine::Vector2 cellWorld(int p) const {
        const engine::Vector3 w = panel_->puzzleObj->transform()->transformPoint(panel_->solvedLocalPositions[p]);
        return {w.x, w.y};
    }
    // Pointer actions in screen pixels (world = pixels under the overlay canvas).
    void press(engine::Vector2 at) { post(engine::InputEvent::down(0, at)); }
    void moveTo(engine::Vector2 at) { post(engine::InputEvent::move(0, at)); }
    void release(engine::Vector2 at) { post(engine::InputEvent::up(0, at)); }
    void post(engine::InputEvent e) {
        engine::EventSystem::current()->post(e);
        frames();
    }
    // Drags tile i from its centre by `offset` pixels, in steps, and lets go.
    void dragBy(int i, engine::Vector2 offset) {
        const engine::Vector2 start = worldOf(i);
        press(start);
        for (int s = 1; s <= 6; ++s) moveTo(start + offset * (static_cast<float>(s) / 6));
        release(start + offset);
    }
    // Drags tile i fully into the hole.
    void dragIntoHole(int i) { dragBy(i, cellWorld(positionOfHole()) - worldOf(i)); }
    int positionOfHole() const { return PuzzleBoardRules::PositionOf(cells(), 0); }

    EndView endView() const {
        InGameCanvas* c = canvas();
        return EndView{panel_->puzzleObj->activeInHierarchy(),
                       c && c->chapterRawImage->gameObject()->activeInHierarchy(),
                       c && c->chapterRawImageShiny->enabled(),
                       panel_->endBtn->gameObject()->activeInHierarchy(),
                       panel_->TipsGroup()->activeInHierarchy(),
                       panel_->imageArray[0]->color().a,
                       static_cast<bool>(panel_->clickMaskEffectData)};
    }
    void tapObject(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        auto r = engine::HeadlessInput::tap(*o, [this] { frames(); });
        ASSERT_EQ(r.kind, engine::headless::ActionResult::Kind::Done) << r.message;
    }

    // Draws the frame and writes it to the build folder (and to docs/ with
    // VELMORA_WRITE_DOCS=1); returns its pixels.
    engine::PixelBuffer screenshot(const std::string& name) {
        engine::UIRenderer& ui = engine::UIRenderer::of(*world_);
        ui.drawFrame();
        ui.screenshot((std::filesystem::path(VELMORA_BINARY_DIR) / name).string());
        if (const char* write = std::getenv("VELMORA_WRITE_DOCS"); write && std::string(write) == "1")
            ui.screenshot(std::string(VELMORA_SOURCE_DIR) + "/docs/" + name);
        return ui.renderer()->readPixels();
    }

    TempFolder assets_{"velmora_puzzle_assets"};
    std::filesystem::path assetRoot_;
    engine::ScopedSetting assetsSetting_;
    InGamePuzzlePanel* panel_ = nullptr;
};

}  // namespace puzzle_test
