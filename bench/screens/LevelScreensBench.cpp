// The level screens on the real game booted headless (start scene, lobby):
// one scene change lobby -> pre-game -> in-game (each until the new scene
// is idle and its first frame has run), and one frame of a chapter-picture
// transition, without and with software drawing of the frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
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
#include "engine/prefab/JsonSceneSource.h"
#include "engine/ui/UIRenderer.h"
#include "gameplay/InGameData.h"
#include "gameplay/OneGameData.h"
#include "gameplay/StroyGamePlayData.h"
#include "gameplay/TotalGameData.h"
#include "gameplay/screens/InGameCanvas.h"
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

}  // namespace
