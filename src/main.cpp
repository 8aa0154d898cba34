// The executable: a portrait window where there is a display, or headless on
// virtual time driven by a step script (see engine/headless/ScriptParser.h).
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "GameSetup.h"
#ifdef VELMORA_WITH_JNI
#include "JniSetup.h"
#endif
#include "core/PersistentData.h"
#include "engine/android/DesktopMediaStore.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/FrameStats.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/headless/WorldRunnerHost.h"
#include "engine/ui/FrameStatsOverlay.h"
#include "engine/ui/HeadlessCapture.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/events/HeadlessInput.h"
#include "engine/ui/events/SdlInputConverter.h"

namespace {

// Returned when the command line, settings or script cannot be read; a failure later in the run
// returns 1 instead.
constexpr int kExitUsage = 64;

// config/settings.json of the source tree unless --settings names another.
void loadSettings(const engine::CommandLine& cl) {
    auto& settings = engine::Settings::global();
    std::filesystem::path file = cl.settingsFile ? std::filesystem::path(*cl.settingsFile)
                                                 : std::filesystem::path(VELMORA_SOURCE_DIR) / "config" / "settings.json";
    // A file named on the command line goes to loadFile without an existence check, while the
    // default file may simply be absent.
    if (cl.settingsFile || std::filesystem::exists(file)) settings.loadFile(file.string());
    // The order sets the precedence: overrides are applied over the file's values, and the data
    // folder option below replaces a data.dir from either.
    for (const auto& kv : cl.overrides) settings.applyOverride(kv);
    if (cl.dataDir) {
        std::filesystem::create_directories(*cl.dataDir);
        // Stored as an absolute path, so a later change of working directory cannot move the data
        // folder.
        settings.set("data.dir", std::filesystem::absolute(*cl.dataDir).string());
    }
    if (cl.headless) {
        settings.set("audio.backend", "silent");
        // Gallery exports of a headless run stay in its data folder.
        if (!settings.find(engine::android::DesktopMediaStore::GalleryFolderSetting))
            settings.set(engine::android::DesktopMediaStore::GalleryFolderSetting, PersistentDataFolder() + "Gallery");
        // The last argument 0 keeps a driver already set in the environment; the dummy is only the
        // default.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
}

int runHeadless(engine::Application& app, const engine::CommandLine& cl,
                const std::vector<engine::headless::ScriptStep>& steps) {
    engine::headless::WorldRunnerHost host(app.world());
    // Drawing headless costs far more than the frame itself: draw only for
    // screenshots, unless a run measures drawing (headless.drawEveryFrame).
    engine::UIRenderer::of(app.world())
        .setDrawEveryFrame(engine::Settings::global().getBool("headless.drawEveryFrame", false));
    // Capture and input are installed on the host before the runner executes any step, since steps
    // may need both.
    engine::HeadlessCapture::install(host, engine::UIRenderer::of(app.world()));
    engine::HeadlessInput::install(host);
    engine::headless::ScriptRunner runner(host, std::cout, cl.screenshotsDir.value_or(""));
    if (cl.reportFile) runner.setReportFile(*cl.reportFile);
    if (cl.dumpJsonFile) runner.setDumpJsonFile(*cl.dumpJsonFile);
    // Capturing begins before the start scene is loaded, so that the loading falls inside it.
    runner.beginCapture();
    velmora::loadStartScene(app.world());
    return runner.run(steps);
}

}  // namespace

// Writes the frame statistics when the program ends (--stats).
struct StatsWriter {
    // main creates this before the Application, so it is destroyed after it and the file covers
    // the whole run, including one that ends in a caught exception. A failed write is reported on
    // stderr but leaves the exit code as it was.
    std::optional<std::string> file;
    ~StatsWriter() {
        if (!file) return;
        std::ofstream out(*file, std::ios::binary | std::ios::trunc);
        out << engine::FrameStats::global().toJson() << "\n";
        if (!out) std::cerr << "velmora: could not write " << *file << "\n";
    }
};

int main(int argc, char** argv) {
    engine::CommandLine cl;
    std::vector<engine::headless::ScriptStep> steps;
    // Everything that can be wrong with the user's input is read here, before an Application
    // exists, so a mistake ends with the usage text and no window. Help returns before
    // loadSettings and therefore creates no data folder.
    try {
        cl = engine::CommandLine::parse(argc, argv);
        if (cl.help) {
            std::cout << engine::CommandLine::usage("velmora");
            return 0;
        }
        loadSettings(cl);
        // A script is parsed only for a headless run; a headless run without one goes on with an
        // empty step list.
        if (cl.headless && cl.script) steps = engine::headless::parseScriptFile(*cl.script);
    } catch (const std::exception& e) {
        std::cerr << "velmora: " << e.what() << "\n" << engine::CommandLine::usage("velmora");
        return kExitUsage;
    }

    StatsWriter stats{cl.statsFile};
    // Switched on before the Application is built, so start-up can be counted too.
    if (cl.statsFile) engine::FrameStats::global().setEnabled(true);
    try {
        engine::ApplicationOptions options = engine::ApplicationOptions::fromSettings(cl.headless);
        // A windowed run gets its drawing device later, from makeDrawingDeviceDuringBootPause; a
        // headless run does not defer it.
        options.deferDevice = !cl.headless;
        engine::Application app(options);
#ifdef VELMORA_WITH_JNI
        velmora::installJniBridgeFromSettings();
#endif
        // Component types have to be registered before the start scene loads, because scenes refer
        // to them by name.
        velmora::registerGameComponents();
        velmora::installSceneSource(app.world());
        engine::UIRenderer::of(app.world()).attachRenderer(&app.renderer());
        if (cl.headless) return runHeadless(app, cl, steps);
        // The window opens while the boot pauses; its size is read from its own events.
        const engine::WindowOptions planned = engine::WindowOptions::fromSettings();
        // The planned size serves only until the first window event brings the real one. The
        // callback converts window points to the renderer's screen points.
        engine::SdlInputConverter input(static_cast<float>(planned.windowWidth), static_cast<float>(planned.windowHeight),
                                        [&app](float x, float y) { return app.renderer().windowToScreen({x, y}); });
        // The handler holds references to input and app; both are locals of this block and outlive
        // runWindow, which delivers the events.
        app.setEventHandler([&input, &app](const void* raw) {
            const auto& event = *static_cast<const SDL_Event*>(raw);
            // Key repeats are ignored, so holding F3 toggles the overlay once.
            if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0)
                engine::FrameStatsOverlay::toggle(app.world());
            // The size is read again on every window event and before the event is posted, so the
            // converter already works with the new size.
            if (event.type == SDL_WINDOWEVENT) {
                int width = 0, height = 0;
                SDL_GetWindowSize(app.renderer().window(), &width, &height);
                input.setWindowSize(static_cast<float>(width), static_cast<float>(height));
            }
            input.post(event);
        });
        velmora::makeDrawingDeviceDuringBootPause(app);
        velmora::loadStartScene(app.world());
        return app.runWindow();
    } catch (const std::exception& e) {
        // By now the Application has been destroyed by unwinding; the statistics are still written
        // when main returns.
        engine::Log::error(std::string("velmora: ") + e.what());
        return 1;
    }
}
