// The level screens on the real game booted headless (start scene, lobby):
// one scene change lobby -> pre-game -> in-game (each until the new scene
// is idle and its first frame has run), and one frame of a chapter-picture
// transition, without and with software drawing of the frame; level 2's dress
// record: the frame it starts in and the main thread's share of the sure tap.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>
#include <unistd.h>

#include "GameSetup.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/ui/UIRenderer.h"
#include "gameplay/InGameData.h"
#include "gameplay/OneGameData.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/TotalGameData.h"
#include "gameplay/screens/InGameCanvas.h"
#include "gameplay/screens/InGameDressPanel.h"
#include "persistence/LocalSaveStore.h"
#include "sceneflow/SceneManager.h"
#include "startup/DesktopQuentaBridge.h"

namespace {

namespace fs = std::filesystem;

// The booted game in a temporary data folder, at the lobby.
class Game {
public:
    Game() {
        engine::Log::setConsoleEnabled(false);
        dataDir_ = fs::temp_directory_path() / ("velmora_level_bench_" + std::to_string(::getpid()));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        dataSetting_ = std::make_unique<engine::ScopedSetting>(LocalSaveStore::DataDirSetting, dataDir_.string());
        LocalSaveStore::ResetState();
        engine::android::JavaBridge::setCurrent(std::make_shared<engine::android::SimulatedJavaBridge>());
        auto& catalogue = engine::AssetCatalogue::global();
        catalogue.reset();
        engine::registerEngineTypes(catalogue);
        velmora::registerGameComponents();
        DesktopQuentaBridge::InstallIfSimulated();
        app_ = std::make_unique<engine::Application>(engine::ApplicationOptions::fromSettings(true));
        engine::UIRenderer::of(world()).attachRenderer(&app_->renderer());
        engine::UIRenderer::of(world()).setDrawEveryFrame(false);
        world().setSceneSource(std::make_shared<engine::JsonSceneSource>());
        world().loadScene("Assets/AutoBundles/Scenes/Start.unity");
        ok_ = runUntilIdle("Lobby", 1200);
        for (int i = 0; ok_ && !scenes()->totalGameData && i < 600; ++i) world().runFrame();
        ok_ = ok_ && scenes()->totalGameData;
    }
    ~Game() {
        app_.reset();
        engine::AssetCatalogue::global().reset();
        LocalSaveStore::ResetState();
        dataSetting_.reset();
        fs::remove_all(dataDir_);
    }

    bool ok() const { return ok_; }
    engine::World& world() { return app_->world(); }
    SceneManager* scenes() const { return SceneManager::Instance.get(); }
    std::string sceneName() { return world().activeScene() ? world().activeScene()->name() : ""; }

    bool runUntilIdle(const std::string& name, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (sceneName() == name && scenes() && !scenes()->IsSceneChangeInProgress) {
                world().runFrame();  // the new scene's first frame
                return true;
            }
            world().runFrame();
        }
        return false;
    }
    bool change(const char* address, const std::string& name) {
        scenes()->ChangeScene(address);
        return runUntilIdle(name);
    }

private:
    fs::path dataDir_;
    std::unique_ptr<engine::ScopedSetting> dataSetting_;
    std::unique_ptr<engine::Application> app_;
    bool ok_ = false;
};

void BM_LobbyToPreGameToInGame(benchmark::State& state) {
    Game game;
    if (!game.ok()) {
        state.SkipWithError("the game did not boot to the lobby");
        return;
    }
    game.scenes()->param.gameDataIndex = 0;
    for (auto _ : state) {
        if (!game.change(SceneManager::PreGameScene, "PreGame") || !game.change(SceneManager::InGameScene, "InGame")) {
            state.SkipWithError("a scene change did not finish");
            return;
        }
        state.PauseTiming();
        game.change(SceneManager::LobbyScene, "Lobby");
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
}
BENCHMARK(BM_LobbyToPreGameToInGame)->Unit(benchmark::kMillisecond);

// range(0): 1 draws the frame in software as a screenshot would.
void BM_ChapterTransitionFrame(benchmark::State& state) {
    Game game;
    if (!game.ok()) {
        state.SkipWithError("the game did not boot to the lobby");
        return;
    }
    // One level of records whose pictures alternate, so every advance wipes.
    auto total = std::make_shared<TotalGameData>(*game.scenes()->totalGameData);
    OneGameData level = total->oneGameDataArray.at(0);
    auto inGame = std::make_shared<InGameData>(*level.inGameData);
    inGame->baseGamePlayDataArray.clear();
    for (int i = 0; i < 64; ++i) {
        auto r = std::make_shared<StroyGamePlayData>();
        r->titleText = "街角咖啡馆";
        r->contentText = "点击继续对话";
        r->chapterImage = engine::AssetReference(i % 2 ? "Assets/AutoBundles/Pictures/Chapter/Level_01/blossom.png"
                                                       : "Assets/AutoBundles/Pictures/Chapter/Level_01/cafe.png");
        inGame->baseGamePlayDataArray.push_back(r);
    }
    level.inGameData = inGame;
    total->oneGameDataArray = {level};
    game.scenes()->totalGameData = total;
    game.scenes()->param.gameDataIndex = 0;
    if (!game.change(SceneManager::InGameScene, "InGame")) {
        state.SkipWithError("the in-game scene did not load");
        return;
    }
    InGameCanvas* canvas = engine::GameObject::find("InGameCanvas")->getComponent<InGameCanvas>();
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        if (!canvas->IsChapterTransitionRunning()) {
            state.PauseTiming();
            if (canvas->curIndex >= 60) canvas->curIndex = 0;  // wraps before the end-game scene
            canvas->SetNextData();
            state.ResumeTiming();
        }
        game.world().runFrame();
        if (draw) engine::UIRenderer::of(game.world()).drawFrame();
    }
}
BENCHMARK(BM_ChapterTransitionFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Level 2 as shipped, its dress record (record 1) reached from record 0.
class DressLevel {
public:
    explicit DressLevel(Game& game) : game_(game) {
        game.scenes()->param.gameDataIndex = 1;
        if (!game.change(SceneManager::InGameScene, "InGame")) return;
        canvas_ = engine::GameObject::find("InGameCanvas")->getComponent<InGameCanvas>();
        engine::GameObject* o =
            engine::GameObject::findInScenes("InGameCanvas/SafeArea/ChildPanel/InGameDressPanel", true);
        panel_ = o ? o->getComponent<InGameDressPanel>() : nullptr;
    }
    bool ok() const { return canvas_ && panel_; }
    InGameCanvas& canvas() { return *canvas_; }
    InGameDressPanel& panel() { return *panel_; }

    // Back to record 0, its pictures shown and the next record's decoded ahead.
    void toFirstRecord() {
        canvas_->curIndex = -1;
        canvas_->SetNextData();
        game_.world().runFrame();
        engine::PicturePrefetch::global().finish();
    }
    // Drops what was decoded ahead for the next record but its chapter picture
    // (the canvas took that one before the panels started).
    void forgetPanelPictures() {
        const auto next = canvas_->inGameData->baseGamePlayDataArray.at(static_cast<size_t>(canvas_->curIndex) + 1);
        const auto chapter = engine::AssetCatalogue::global().fileForAddress(next->chapterImage.address);
        std::vector<std::filesystem::path> panelPictures;
        for (const auto& [file, decode] : canvas_->nextPictureAhead.decodes)
            if (!chapter || file != *chapter) panelPictures.push_back(file);
        engine::PicturePrefetch::global().forget(panelPictures);
    }
    // Every category given its first item, as a drop on its slot does.
    bool dress() {
        for (size_t c = 0; c < panel_->layer2DataArray.size(); ++c) {
            panel_->OpenCategory(static_cast<int32_t>(c));
            engine::GameObject* entry = panel_->layer2ScrollView.scrollRectInit->GetItemObj(0);
            if (!entry) return false;
            const engine::Rect slot = panel_->layer2DataArray[c].worldRect;
            panel_->OnItemDrop(0, {slot.x + slot.width / 2, slot.y + slot.height / 2},
                               *entry->child(0)->child(0)->rectTransform(), {0, 0});
        }
        return panel_->IsDressed();
    }

private:
    Game& game_;
    InGameCanvas* canvas_ = nullptr;
    InGameDressPanel* panel_ = nullptr;
};

// Runs body(game, level) on level 2's dress record, or skips saying what is missing.
template <typename Body>
void onDressLevel(benchmark::State& state, Body body) {
    Game game;
    if (!game.ok()) {
        state.SkipWithError("the game did not boot to the lobby");
        return;
    }
    DressLevel level(game);
    if (!level.ok()) {
        state.SkipWithError("level 2's dress panel is missing");
        return;
    }
    body(game, level);
}

// The frame the dress record starts in: the panel's lists, slots and atlas.
// range(0): 1 with the record's pictures decoded ahead while record 0 played
// (as the canvas queues them), 0 with them decoded in the frame (the figure
// to beat: the frame while the canvas dropped them before the panels started).
void BM_DressRecordStartFrame(benchmark::State& state) {
    onDressLevel(state, [&](Game& game, DressLevel& level) {
        const bool ahead = state.range(0) != 0;
        for (auto _ : state) {
            state.PauseTiming();
            level.toFirstRecord();
            if (!ahead) level.forgetPanelPictures();
            state.ResumeTiming();
            level.canvas().SetNextData();
            game.world().runFrame();
        }
    });
}
BENCHMARK(BM_DressRecordStartFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The main thread's share of the sure tap's picture: range(0) 1 reads the
// outfit and hands composing and encoding to a worker (PrepareTexture), 0
// composes it in place (the figure to beat: what the tap's frame did before).
void BM_DressSureTapPicture(benchmark::State& state) {
    onDressLevel(state, [&](Game& game, DressLevel& level) {
        level.toFirstRecord();
        level.canvas().SetNextData();
        game.world().runFrame();
        if (!level.dress()) {
            state.SkipWithError("the outfit could not be dressed");
            return;
        }
        CreateTexHelper& picture = level.panel().createTexData;
        const bool worker = state.range(0) != 0;
        for (auto _ : state) {
            state.PauseTiming();
            picture.Invalidate();
            state.ResumeTiming();
            if (worker) {
                picture.PrepareTexture();
            } else {
                picture.GetPath();
                benchmark::DoNotOptimize(CreateTexHelper::ComposeOutfit(level.panel().CurrentOutfit()));
            }
            state.PauseTiming();
            while (!picture.IsPreparedTextureReady()) std::this_thread::yield();
            state.ResumeTiming();
        }
        if (worker && !picture.HasPreparedTexture()) state.SkipWithError("nothing was prepared");
    });
}
// Fixed iterations: each waits (untimed) some tens of milliseconds for its worker.
BENCHMARK(BM_DressSureTapPicture)->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
