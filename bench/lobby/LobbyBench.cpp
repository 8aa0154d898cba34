// Lobby frames on the real game booted headless from its start scene: idle
// and while the carousel moves, each undrawn (updates, layout, mesh rebuilds)
// and drawn by the frame loop in software (unchanged frames left as they
// were, changed ones redrawn where they changed). Each reports its target and,
// where drawing is concerned, a whole redraw of the same frame measured in
// the same run: the figure the frame loop's drawing has to beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <memory>
#include <unistd.h>

#include "GameSetup.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/render/Renderer.h"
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
    engine::Renderer& renderer() { return app_->renderer(); }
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
    state.counters["target_ms"] = 2.0;
}
BENCHMARK(BM_LobbyFrameWhileCarouselMoves)->Unit(benchmark::kMillisecond);

// The costliest frame of a change to the lobby, in main-thread CPU: with the
// game's scene source, which decodes the scene's pictures on worker threads
// before the scene is read (prepared:1), and with the scene read directly, as
// before, every picture decoded inside the frame (prepared:0). Target 16 ms.
void BM_LobbyLoadFrame(benchmark::State& state) {
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    if (state.range(0) == 0) game.world().setSceneSource(std::make_shared<engine::JsonSceneSource>());
    for (auto _ : state) {
        SceneManager::Instance->ChangeScene(SceneManager::LobbyScene);
        double worst = 0;
        for (int i = 0; i < 600 && SceneManager::Instance->IsSceneChangeInProgress; ++i) {
            const double start = engine::FrameStats::threadCpuMs();
            game.world().runFrame();
            worst = std::max(worst, engine::FrameStats::threadCpuMs() - start);
        }
        game.world().runFrames(3);
        state.SetIterationTime(worst / 1000.0);
    }
    state.counters["target_ms"] = 16.0;
}
BENCHMARK(BM_LobbyLoadFrame)->Arg(1)->Arg(0)->ArgName("prepared")->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Milliseconds of CPU for one whole redraw of the current frame (median of `n`).
double wholeRedrawMs(engine::World& world, int n = 9) {
    auto& ui = engine::UIRenderer::of(world);
    std::vector<double> times;
    for (int i = 0; i < n; ++i) {
        const double start = engine::FrameStats::threadCpuMs();
        ui.drawFrame();
        times.push_back(engine::FrameStats::threadCpuMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void BM_LobbyIdleFrameUndrawn(benchmark::State& state) {
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    game.world().runFrames(120);  // the carousel settles
    for (auto _ : state) game.world().runFrame();
    state.counters["target_ms"] = 0.5;
}
BENCHMARK(BM_LobbyIdleFrameUndrawn)->Unit(benchmark::kMillisecond);

void BM_LobbyIdleFrameDrawn(benchmark::State& state) {
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    auto& ui = engine::UIRenderer::of(game.world());
    game.world().runFrames(120);
    const double whole = wholeRedrawMs(game.world());
    ui.setDrawEveryFrame(true);
    game.world().runFrames(2);
    const uint64_t skippedBefore = ui.framesSkipped();
    int64_t frames = 0;
    for (auto _ : state) {
        game.world().runFrame();
        ++frames;
    }
    state.counters["target_ms"] = 0.5;
    state.counters["whole_redraw_ms"] = whole;
    // Idle frames present nothing new: the share of frames left as they were.
    state.counters["frames_left"] =
        frames ? static_cast<double>(ui.framesSkipped() - skippedBefore) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_LobbyIdleFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_LobbyMovingFrameDrawn(benchmark::State& state) {
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    auto& ui = engine::UIRenderer::of(game.world());
    ui.setDrawEveryFrame(true);
    double wholeSum = 0;
    int wholeCount = 0;
    const uint64_t partBefore = ui.framesPartlyRedrawn();
    int64_t frames = 0;
    for (auto _ : state) {
        game.keepMoving();
        game.world().runFrame();
        ++frames;
        if (frames % 16 == 0) {
            // Now and then, the same frame drawn whole, outside the timing.
            state.PauseTiming();
            wholeSum += wholeRedrawMs(game.world(), 1);
            ++wholeCount;
            state.ResumeTiming();
        }
    }
    state.counters["whole_redraw_ms"] = wholeCount ? wholeSum / wholeCount : 0;
    state.counters["drawn_in_part"] =
        frames ? static_cast<double>(ui.framesPartlyRedrawn() - partBefore) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_LobbyMovingFrameDrawn)->Unit(benchmark::kMillisecond);

// Whole 1080 x 1920 redraws in software, headless: the settled lobby, the
// lobby with its carousel moving (leaning cards), and the lobby under the
// album popup (translucent veil, panels and pictures over it). fastPath:1 is how the
// game draws (rectangles and one-colour triangles drawn straight into the
// frame); fastPath:0 sends every triangle through SDL's filler, the figure
// to beat. threads: the fast path's drawing in bands on that many threads
// (1: all on the frame's thread). Wall time, as the frame waits for the
// bands. The target is a 60 Hz frame.
enum class LobbyLook { Settled, Moving, AlbumOpen };
void lobbyWholeRedraws(benchmark::State& state, LobbyLook look) {
    const bool moving = look == LobbyLook::Moving;
    engine::ScopedSetting path("render.softwareFastPath", state.range(0) ? "true" : "false");
    engine::ScopedSetting threads("render.drawThreads", std::to_string(state.range(1)));
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    auto& ui = engine::UIRenderer::of(game.world());
    game.world().runFrames(120);
    // What a frame drew, either way it was drawn.
    auto drawnLastFrame = [&] {
        const engine::Renderer& r = game.renderer();
        return r.quadsBlittedLastFrame() + r.trianglesFilledLastFrame() + r.geometryCallsLastFrame();
    };
    if (look == LobbyLook::AlbumOpen) {
        ui.drawFrame();
        const int lobbyDrawn = drawnLastFrame();
        game.lobby().OnAlbumBtnClick();
        game.world().runFrames(120);
        ui.drawFrame();
        if (drawnLastFrame() <= lobbyDrawn) {
            state.SkipWithError("the album popup did not open");
            return;
        }
    }
    for (auto _ : state) {
        if (moving) {
            state.PauseTiming();
            game.keepMoving();
            game.world().runFrame();
            state.ResumeTiming();
        }
        ui.drawFrame();
    }
    state.counters["target_ms"] = 16.0;
    state.counters["quads"] = game.renderer().quadsBlittedLastFrame();
    state.counters["triangles"] = game.renderer().trianglesFilledLastFrame();
}
// Each whole-redraw benchmark: the fast path serial and in four bands, and SDL's path.
void drawingPaths(benchmark::internal::Benchmark* b) {
    b->Args({1, 1})->Args({1, 4})->Args({0, 1})->ArgNames({"fastPath", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
}
void BM_LobbyWholeFrameDrawn(benchmark::State& state) { lobbyWholeRedraws(state, LobbyLook::Settled); }
BENCHMARK(BM_LobbyWholeFrameDrawn)->Apply(drawingPaths);
void BM_LobbyCarouselFrameDrawn(benchmark::State& state) { lobbyWholeRedraws(state, LobbyLook::Moving); }
BENCHMARK(BM_LobbyCarouselFrameDrawn)->Apply(drawingPaths);

void BM_LobbyAlbumPopupFrameDrawn(benchmark::State& state) { lobbyWholeRedraws(state, LobbyLook::AlbumOpen); }
BENCHMARK(BM_LobbyAlbumPopupFrameDrawn)->Apply(drawingPaths);

// The longest frame of a fresh start (a new data folder: defaults written,
// the boot and the first scene changes) up to the lobby. The figure to beat
// is one frame at 60 Hz.
void BM_FreshStartLongestFrame(benchmark::State& state) {
    engine::FrameStats& stats = engine::FrameStats::global();
    double sum = 0;
    int runs = 0;
    for (auto _ : state) {
        stats.clear();
        stats.setEnabled(true);
        double longest = 0;
        {
            BootedLobby game;
            stats.setEnabled(false);
            if (!game.ready()) {
                state.SkipWithError("the lobby did not load");
                break;
            }
            for (const auto& f : stats.frames()) longest = std::max(longest, f.totalMs);
        }
        state.SetIterationTime(longest / 1000.0);
        sum += longest;
        ++runs;
    }
    stats.clear();
    state.counters["figure_to_beat_ms"] = 1000.0 / 60;
    if (runs) state.counters["longest_frame_ms"] = sum / runs;
}
BENCHMARK(BM_FreshStartLongestFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A screenshot of the drawn lobby (read back, PNG encoded once, written).
// The figure to beat: reading the frame back and writing its raw bytes.
void BM_LobbyScreenshot(benchmark::State& state) {
    BootedLobby game;
    if (!game.ready()) {
        state.SkipWithError("the lobby did not load");
        return;
    }
    auto& ui = engine::UIRenderer::of(game.world());
    ui.drawFrame();
    const fs::path dir = fs::temp_directory_path() / ("velmora_bench_shot_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string png = (dir / "lobby.png").string(), raw = (dir / "lobby.rgba").string();
    std::vector<double> floor;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const engine::PixelBuffer pixels = ui.renderer()->readPixels();
        std::FILE* f = std::fopen(raw.c_str(), "wb");
        if (f) {
            std::fwrite(pixels.rgba.data(), 1, pixels.rgba.size(), f);
            std::fclose(f);
        }
        floor.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(floor.begin(), floor.end());
    for (auto _ : state) ui.screenshot(png);
    state.counters["raw_write_ms"] = floor[floor.size() / 2];
    state.counters["png_bytes"] = static_cast<double>(fs::file_size(png));
    fs::remove_all(dir);
}
BENCHMARK(BM_LobbyScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
