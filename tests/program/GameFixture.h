#pragma once
// The game as the program runs it, headless: every component type, the JSON
// scene source, the shipped content, a fresh data folder, and the real start
// scene booted to the lobby. Helpers read the drawn frame and move between
// the game's scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "ads/AdvertisementUtils.h"
#include "core/SystemStateManager.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/PixelBuffer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/HeadlessInput.h"
#include "persistence/LocalSaveStore.h"
#include "startup/DesktopQuentaBridge.h"
#include "sceneflow/SceneManager.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/ClickMaskEffect.h"
#include "ui/MessageNotification.h"

namespace gametest {

inline const std::vector<std::string> GameScenes = {"Lobby", "PreGame", "InGame", "EndGame"};

inline std::string sceneAddress(const std::string& name) { return "Assets/AutoBundles/Scenes/" + name + ".unity"; }

// A screen rectangle in whole pixels (bottom-left origin), clipped to the screen.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

class GameTest : public ::testing::Test {
protected:
    GameTest() : dataDir_(LocalSaveStore::DataDirSetting, data_.path().string()) {}

    void SetUp() override {
        gameprocess::startFresh();
        velmora::registerGameComponents();
        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        velmora::installSceneSource(app_->world());
        ui().attachRenderer(&app_->renderer());
        velmora::loadStartScene(app_->world());
        ASSERT_TRUE(runUntilScene("Lobby")) << "booted to " << sceneName();
        run(0.5);  // the lobby's first frames: layouts, entrance tweens
    }

    void TearDown() override { gameprocess::endRun(app_); }

    engine::World& world() { return app_->world(); }
    engine::UIRenderer& ui() { return engine::UIRenderer::of(app_->world()); }
    void frame() { world().runFrame(); }
    void run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) frame();
    }

    std::string sceneName() const { return gameprocess::sceneName(app_->world()); }
    bool sceneChanging() const {
        SceneManager* m = SceneManager::Instance.get();
        return !m || m->IsSceneChangeInProgress;
    }
    bool runUntilScene(const std::string& name, int frames = 900) {
        return gameprocess::runUntilScene(app_->world(), name, frames);
    }
    // Changes to the scene through the scene manager, as the game does.
    ::testing::AssertionResult goTo(const std::string& name) {
        for (int i = 0; i < 900 && sceneChanging(); ++i) frame();
        if (sceneName() != name) SceneManager::Instance->ChangeScene(sceneAddress(name));
        if (!runUntilScene(name)) return ::testing::AssertionFailure() << "stuck in " << sceneName();
        run(0.5);
        return ::testing::AssertionSuccess();
    }

    // The root canvases of the active game scene.
    std::vector<engine::Canvas*> sceneCanvases() const {
        std::vector<engine::Canvas*> out;
        if (engine::Scene* scene = app_->world().activeScene())
            for (engine::GameObject* root : scene->rootObjects())
                if (auto* canvas = root->getComponent<engine::Canvas>()) out.push_back(canvas);
        return out;
    }

    // The frame as drawn now, and as it would be drawn without `hidden`
    // canvases (the same instant: nothing moves in between).
    engine::PixelBuffer frameNow() { return app_->renderer().readPixels(); }
    engine::PixelBuffer frameWithout(const std::vector<engine::Canvas*>& hidden) {
        for (engine::Canvas* c : hidden) c->setEnabled(false);
        ui().drawFrame();
        engine::PixelBuffer out = app_->renderer().readPixels();
        for (engine::Canvas* c : hidden) c->setEnabled(true);
        ui().drawFrame();
        return out;
    }
    engine::Canvas* canvasNamed(const char* name) {
        engine::GameObject* object = engine::GameObject::find(name);
        return object ? object->getComponent<engine::Canvas>() : nullptr;
    }

    // The object's rectangle on screen.
    static PixelRect screenRectOf(const engine::GameObject& object, const engine::PixelBuffer& frame) {
        const auto c = object.rectTransform()->getWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        PixelRect r{static_cast<int>(std::ceil(c[0].x)), static_cast<int>(std::ceil(c[0].y)),
                    static_cast<int>(std::floor(c[2].x)), static_cast<int>(std::floor(c[2].y))};
        r.x0 = std::max(r.x0, 0), r.y0 = std::max(r.y0, 0);
        r.x1 = std::min(r.x1, frame.width), r.y1 = std::min(r.y1, frame.height);
        return r;
    }
    // Share of the rectangle's pixels that are (nearly) the same in both frames.
    static double sameShare(const engine::PixelBuffer& a, const engine::PixelBuffer& b, const PixelRect& r) {
        if (r.area() <= 0) return 0;
        int same = 0;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                const engine::Color32 p = a.atScreen(x, y), q = b.atScreen(x, y);
                if (std::abs(p.r - q.r) <= 2 && std::abs(p.g - q.g) <= 2 && std::abs(p.b - q.b) <= 2) ++same;
            }
        return static_cast<double>(same) / r.area();
    }

    // Every active, interactable button of the active scene whose centre is on screen.
    std::vector<engine::Button*> sceneButtons() const {
        std::vector<engine::Button*> out;
        if (engine::Scene* scene = app_->world().activeScene())
            for (engine::GameObject* root : scene->rootObjects())
                for (engine::Button* b : root->getComponentsInChildren<engine::Button>()) {
                    engine::Vector2 centre;
                    if (!b->isActiveAndEnabled() || !b->interactable() ||
                        !engine::HeadlessInput::screenCentreOf(*b->gameObject(), centre))
                        continue;
                    if (centre.x >= 0 && centre.y >= 0 && centre.x < app_->renderer().width() &&
                        centre.y < app_->renderer().height())
                        out.push_back(b);
                }
        return out;
    }

    engine::headless::ActionResult tap(engine::GameObject& object) {
        return engine::HeadlessInput::tap(object, [this] { frame(); });
    }

    std::unique_ptr<engine::Application> app_;

private:
    TempFolder data_{"velmora_game"};
    engine::ScopedSetting dataDir_;
};

}  // namespace gametest
