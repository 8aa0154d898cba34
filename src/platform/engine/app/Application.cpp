/*
 * Builds the renderer, audio and World of one run, in headless or window form, and hooks the
 * per-frame services into the World's passes. The constructor wires all this and makes the object
 * the current one; the destructor takes it down in a fixed order. In a window run, runWindow()
 * adds a BeginFrame hook that turns SDL events into quit, pause and focus calls on the World.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {
Application* g_current = nullptr;
}

// The struct's own defaults go in as the fallbacks, so 1080 by 1920 is written in one place.
ApplicationOptions ApplicationOptions::fromSettings(bool headless) {
    ApplicationOptions o;
    o.headless = headless;
    auto& s = Settings::global();
    o.screenWidth = static_cast<int>(s.getInt("display.screenWidth", o.screenWidth));
    o.screenHeight = static_cast<int>(s.getInt("display.screenHeight", o.screenHeight));
    return o;
}

Application::Application(const ApplicationOptions& options) : options_(options) {
    if (options_.headless) {
        renderer_ = Renderer::createHeadless(options_.screenWidth, options_.screenHeight);
        audio_ = std::make_unique<AudioSystem>(AudioBackendKind::Silent);
        world_ = std::make_unique<World>(ClockMode::Manual);
    } else {
        WindowOptions w = WindowOptions::fromSettings();
        w.screenWidth = options_.screenWidth;
        w.screenHeight = options_.screenHeight;
        w.deferDevice = options_.deferDevice;
        renderer_ = Renderer::createWindow(w);
        audio_ = std::make_unique<AudioSystem>();
        world_ = std::make_unique<World>(ClockMode::RealTime);
    }
    world_->setTargetFrameRate(options_.targetFrameRate);
    // Test delays of the catalogue count the world's real time (virtual when headless).
    AssetCatalogue::global().setTimeSource([] { return Time::realtimeSinceStartup(); });
    world_->addPassHook(FramePass::Routines, [] { AssetCatalogue::global().update(); });
    world_->addPassHook(FramePass::Tween, [] { Tweens::update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    world_->addPassHook(FramePass::EndFrame, [this] { audio_->update(Time::unscaledDeltaTime()); });
    // Applications can nest: the destructor puts previous_ back, so they must be destroyed in the
    // reverse order of their creation.
    previous_ = g_current;
    g_current = this;
}

Application::~Application() {
    // Objects go before the services their components may still call.
    Tweens::clear();
    // The EndFrame hook reaches audio_ through this, so the World has to go before the audio
    // system.
    world_.reset();
    // Puts the catalogue back on its own steady clock.
    AssetCatalogue::global().setTimeSource(nullptr);
    audio_.reset();
    renderer_.reset();
    g_current = previous_;
}

Application* Application::current() { return g_current; }

int Application::runWindow() {
    int hook = world_->addPassHook(FramePass::BeginFrame, [this] { pollWindowEvents(); });
    world_->run();
    // The hook captures this and belongs to one run; left in place, a second run would poll twice
    // per frame.
    world_->removePassHook(hook);
    Log::info("the application quit");
    return exitCode_;
}

void Application::quitWithError(const std::string& why) {
    Log::error(why);
    exitCode_ = 1;
    world_->quit();
}

void Application::pollWindowEvents() {
    if (!renderer_->window()) return;  // a deferred window is not open yet: no video, no events
    SDL_Event event;
    // Drains the whole queue, so several events can act within one frame.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) world_->quit();
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: world_->notifyPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: world_->notifyPause(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: world_->notifyFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: world_->notifyFocus(false); break;
                default: break;
            }
        }
        // Quit and window events reach the handler too; the pointer is to a local and must not be
        // kept.
        if (eventHandler_) eventHandler_(&event);
    }
}

}  // namespace engine
