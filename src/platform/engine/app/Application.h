#pragma once
// One running program: the World and the services every frame drives (asset
// catalogue, tweens, audio, drawing), with two front ends over the same loop:
// a portrait window paced in real time, or headless on virtual time (no
// window, no audio device, drawing into an offscreen picture).
//
// Per frame, besides the World's own passes:
//   Routines+  the asset catalogue's update (after routines, so a routine
//              that started a load sees it progress from the next frame)
//   Tween      the tween engine (game and unscaled deltas)
//   EndFrame   audio time advances by the unscaled delta
// UI modules add their own input, layout and drawing hooks through world().
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

struct ApplicationOptions {
    bool headless = false;
    // Logical screen in pixels (settings display.screenWidth/Height override).
    int screenWidth = 1080;
    int screenHeight = 1920;
    int targetFrameRate = 60;
    // Window: the window and its drawing device are made later
    // (Renderer::makeDevice; see WindowOptions::deferDevice).
    bool deferDevice = false;
    static ApplicationOptions fromSettings(bool headless);
};

class Application {
public:
    explicit Application(const ApplicationOptions& options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application; nullptr outside one.
    static Application* current();

    World& world() { return *world_; }
    Renderer& renderer() { return *renderer_; }
    AudioSystem& audio() { return *audio_; }
    bool headless() const { return options_.headless; }
    const ApplicationOptions& options() const { return options_; }

    // Window front end: frames paced to the target frame rate until quit
    // (World::run); window events are read at the start of every frame and
    // closing the window asks the World to quit. Returns the exit code.
    int runWindow();
    // Ends the run with an error that leaves the program unable to go on (a
    // window that cannot open): logged, the World asked to quit, and
    // runWindow() returns 1.
    void quitWithError(const std::string& why);
    // Receives every SDL event of the window front end (a UI input module).
    void setEventHandler(std::function<void(const void* sdlEvent)> handler) { eventHandler_ = std::move(handler); }

private:
    void pollWindowEvents();

    ApplicationOptions options_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<World> world_;
    std::function<void(const void*)> eventHandler_;
    Application* previous_ = nullptr;
    int exitCode_ = 0;
};

}  // namespace engine
