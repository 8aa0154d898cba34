// The window start: from creating the application to the lobby drawn in the
// window, on a virtual X server started for the run (Xvfb). The figure to
// beat is the boot's fixed 0.5 s wait plus 100 ms. Argument 1 starts as the
// program does (the window and its drawing device made while the boot
// pauses), 0 makes both with the application, before the first frame. The
// application, the device and the first drawn frame are reported beside it. Without Xvfb the benchmark is
// skipped with a message.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "GameSetup.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/FrameStats.h"
#include "engine/core/World.h"
#include "engine/ui/UIRenderer.h"
#include "persistence/LocalSaveStore.h"
#include "sceneflow/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// A virtual X server on a free display number, stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const std::string xvfb = findProgram("Xvfb");
        if (xvfb.empty()) {
            error_ = "no Xvfb on PATH (bash scripts/setup.sh --bench-tools installs it)";
            return;
        }
        for (int n = 90 + static_cast<int>(::getpid() % 50); n < 200 && pid_ <= 0; ++n) {
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
                continue;
            display_ = ":" + std::to_string(n);
            pid_ = ::fork();
            if (pid_ == 0) {
                ::execl(xvfb.c_str(), "Xvfb", display_.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            const auto started = Clock::now();
            while (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && msSince(started) < 5000) {
                int status = 0;
                if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                    pid_ = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        if (pid_ <= 0) error_ = "Xvfb did not start";
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& error() const { return error_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

struct StartFigures {
    double windowMs = 0;     // application created (with its window and renderer unless deferred)
    double deviceMs = 0;     // the drawing device made
    double firstFrameMs = 0; // the start scene drawn
    double lobbyMs = 0;      // the lobby drawn
    std::map<std::string, double> marks;  // the start-up marks reached, since the start
};

// One start in a fresh data folder; false when the lobby did not come.
bool startToLobby(const fs::path& dir, StartFigures& out, bool deferDevice) {
    engine::ScopedSetting data(LocalSaveStore::DataDirSetting, (dir / "data").string());
    engine::ScopedSetting audio("audio.backend", "silent");
    fs::remove_all(dir);
    LocalSaveStore::ResetState();
    engine::AssetCatalogue::global().reset();
    engine::FrameStats::global().clear();
    const auto begin = Clock::now();
    const double beginMark = engine::FrameStats::wallMsSinceStart();
    bool reached = false;
    {
        // As the program starts a window: the window and its device are made while the boot pauses.
        engine::ApplicationOptions options = engine::ApplicationOptions::fromSettings(false);
        options.deferDevice = deferDevice;
        engine::Application app(options);
        out.windowMs = msSince(begin);
        velmora::registerGameComponents();
        velmora::installSceneSource(app.world());
        engine::UIRenderer& ui = engine::UIRenderer::of(app.world());
        ui.attachRenderer(&app.renderer());
        velmora::makeDrawingDeviceDuringBootPause(app);
        velmora::loadStartScene(app.world());
        const int firstDrawn = app.renderer().framesDrawn();
        if (app.renderer().deviceReady()) out.deviceMs = out.windowMs;
        while (msSince(begin) < 10000) {
            app.world().runFrame();
            if (out.deviceMs == 0 && app.renderer().deviceReady()) out.deviceMs = msSince(begin);
            if (out.firstFrameMs == 0 && app.renderer().framesDrawn() > firstDrawn) out.firstFrameMs = msSince(begin);
            engine::Scene* scene = app.world().activeScene();
            SceneManager* m = SceneManager::Instance.get();
            // The lobby's first frame is drawn in the frame that finishes its change.
            if (scene && scene->name() == "Lobby" && m && !m->IsSceneChangeInProgress) {
                reached = true;
                break;
            }
        }
        out.lobbyMs = msSince(begin);
        for (const auto& [name, at] : engine::FrameStats::global().marks()) out.marks[name] = at - beginMark;
    }
    engine::AssetCatalogue::global().reset();
    LocalSaveStore::ResetState();
    fs::remove_all(dir);
    return reached;
}

void BM_WindowStartToDrawnLobby(benchmark::State& state) {
    VirtualDisplay x;
    if (!x.error().empty()) {
        state.SkipWithError(("skipped: " + x.error()).c_str());
        return;
    }
    const char* previous = std::getenv("DISPLAY");
    const std::string kept = previous ? previous : "";
    ::setenv("DISPLAY", x.display().c_str(), 1);
    ::unsetenv("SDL_VIDEODRIVER");
    engine::Log::setConsoleEnabled(false);
    const fs::path dir = fs::temp_directory_path() / ("velmora_bench_window_" + std::to_string(::getpid()));
    StartFigures sum;
    int runs = 0;
    for (auto _ : state) {
        StartFigures f;
        if (!startToLobby(dir, f, state.range(0) != 0)) {
            state.SkipWithError("the lobby did not load in the window");
            break;
        }
        state.SetIterationTime(f.lobbyMs / 1000.0);
        sum.windowMs += f.windowMs;
        sum.deviceMs += f.deviceMs;
        for (const auto& [name, at] : f.marks) sum.marks[name] += at;
        sum.firstFrameMs += f.firstFrameMs;
        sum.lobbyMs += f.lobbyMs;
        ++runs;
    }
    if (previous)
        ::setenv("DISPLAY", kept.c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    if (runs == 0) return;
    state.counters["window_ms"] = sum.windowMs / runs;
    state.counters["device_ms"] = sum.deviceMs / runs;
    state.counters["first_frame_ms"] = sum.firstFrameMs / runs;
    state.counters["lobby_drawn_ms"] = sum.lobbyMs / runs;
    // The boot waits 0.5 s on purpose; everything else should fit in 100 ms.
    for (const auto& [name, at] : sum.marks) state.counters["mark_" + name + "_ms"] = at / runs;
    state.counters["figure_to_beat_ms"] = 600;
    state.counters["beyond_the_wait_ms"] = sum.lobbyMs / runs - 500;
}
BENCHMARK(BM_WindowStartToDrawnLobby)->Arg(1)->Arg(0)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
