// One lobby frame while the carousel moves, on the real game booted headless
// from its start scene: the frame's updates, layout and mesh rebuilds (no
// drawing), and, as a separate figure, drawing that frame in software.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "GameSetup.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UIRenderer.h"
#include "lobby/LobbyCanvas.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// The game in the lobby with the second level current, in a fresh data folder.
class BootedLobby {
public:
    BootedLobby()
        : dir_(fs::temp_directory_path() / ("velmora_bench_lobby_" + std::to_string(::getpid()))),
          data_(LocalSaveStore::DataDirSetting, (dir_ / "data").string()) {
        fs::remove_all(dir_);
        engine::Log::setConsoleEnabled(false);
        LocalSaveStore::ResetState();
        engine::AssetCatalogue::global().reset();
        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        velmora::registerGameComponents();
        velmora::installSceneSource(app_->world());
        engine::UIRenderer::of(app_->world()).attachRenderer(&app_->renderer());
        engine::UIRenderer::of(app_->world()).setDrawEveryFrame(false);
        velmora::loadStartScene(app_->world());
        waitForLobby();
        UserDataManger::Instance->SetKey<int32_t>(UserDataKey::CurLevel, 1);
        SceneManager::Instance->ChangeScene(SceneManager::LobbyScene);
        app_->world().runFrame();
        waitForLobby();
        lobby_ = engine::GameObject::find("LobbyCanvas")->getComponent<LobbyCanvas>();
    }
    ~BootedLobby() {
        app_.reset();
        engine::AssetCatalogue::global().reset();
        LocalSaveStore::ResetState();
        fs::remove_all(dir_);
    }

    engine::World& world() { return app_->world(); }
    LobbyCanvas& lobby() { return *lobby_; }
    bool ready() const { return lobby_ != nullptr; }

    // Keeps the list moving: a new snap target whenever the last one is reached.
    void keepMoving() {
        engine::SnapCarousel& list = *lobby_->snapList;
        if (list.snapTargetItemIndex() < 0) list.setSnapTargetItemIndex(list.snappedItemIndex() == 1 ? 2 : 1);
    }

private:
    void waitForLobby() {
        for (int i = 0; i < 2000; ++i) {
            engine::Scene* scene = app_->world().activeScene();
            SceneManager* m = SceneManager::Instance.get();
            if (scene && scene->name() == "Lobby" && m && !m->IsSceneChangeInProgress) break;
            app_->world().runFrame();
        }
        app_->world().runFrames(3);
    }

    fs::path dir_;
    engine::ScopedSetting data_;
    std::unique_ptr<engine::Application> app_;
    LobbyCanvas* lobby_ = nullptr;
};

void BM_LobbyFrameWhileCarouselMoves(benchmark::State& state) {
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    int changes = 0, last = game.lobby().snapList->snappedItemIndex();
    for (auto _ : state) {
        game.keepMoving();
        game.world().runFrame();
        const int now = game.lobby().snapList->snappedItemIndex();
        changes += now != last ? 1 : 0;
        last = now;
    }
    // The list really travelled: how often the centred item changed.
    state.counters["snap_changes"] = changes;
}
BENCHMARK(BM_LobbyFrameWhileCarouselMoves)->Unit(benchmark::kMillisecond);

void BM_LobbyDrawWhileCarouselMoves(benchmark::State& state) {
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    auto& ui = engine::UIRenderer::of(game.world());
    for (auto _ : state) {
        state.PauseTiming();
        game.keepMoving();
        game.world().runFrame();
        state.ResumeTiming();
        ui.drawFrame();
    }
}
BENCHMARK(BM_LobbyDrawWhileCarouselMoves)->Unit(benchmark::kMillisecond);

}  // namespace
