/*
 * Builds the small world in which the effect tests run and takes it down again. SetUp creates the
 * application first, then the canvas, the event system and the manager, and runs one frame so that
 * a test starts with components already updated. Tests then call the static functions of
 * UIEffectManager, move time forward with frame or run, and look at the canvas children or the
 * manager's dictionaries. TearDown clears static records and tweens before the application goes,
 * because they refer to objects in its world.
 */
#pragma once
// A headless application drawing into its renderer over the game's content:
// "MasterCanvas" (1080 × 1920 reference) hosts the effects, the persistent
// "DontDestroyManager" carries UIEffectManager, and an event system answers
// raycasts. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "support/DocsPictures.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/events/EventSystem.h"
#include "ui/ClickMaskEffect.h"
#include "ui/UIEffectManager.h"
#include "prompts/PromptsComponents.h"
#include "ui/UiComponents.h"

namespace effecttest {

namespace fs = std::filesystem;

// Each path is both the address given to ShowEffect and the key of that template in usingEffectDic
// and unusedEffectDic.
inline const std::string RightPath = "Assets/AutoBundles/Prefab/Effect/RightEffect.prefab";
inline const std::string WrongPath = "Assets/AutoBundles/Prefab/Effect/WrongEffect.prefab";
inline const std::string MaskPath = "Assets/AutoBundles/Prefab/Effect/ClickMaskEffect.prefab";
inline const std::string FlashPath = "Assets/AutoBundles/Prefab/Effect/ScreenShotEffect.prefab";
inline const std::string TipsPath = "Assets/AutoBundles/Prefab/Effect/TipsEffect.prefab";
inline const std::string DressPath = "Assets/AutoBundles/Prefab/Effect/DressShowEffect.prefab";
inline const std::string PuzzlePath = "Assets/AutoBundles/Prefab/Effect/PuzzleShowEffect.prefab";
inline const std::string ExplodePath = "Assets/AutoBundles/Prefab/Effect/TipsExplodeEffect.prefab";

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types are registered once per process, while the catalogue and the application
        // are made anew for each test.
        static bool registered = false;
        if (!registered) {
            registered = true;
            registerUiComponents();
            registerPromptsComponents();
        }
        engine::AssetCatalogue::global().reset();
        engine::registerEngineTypes();

        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        engine::UIRenderer::of(app_->world()).attachRenderer(&app_->renderer());

        // The canvas takes its name from the manager's own constant, and GetEffectCanvas is
        // expected to return this canvas.
        canvas_ = engine::GameObject::createUI(UIEffectManager::ParentName);
        canvas_->addComponent<engine::Canvas>();
        auto* scaler = canvas_->addComponent<engine::CanvasScaler>();
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(0);
        canvas_->addComponent<engine::GraphicRaycaster>();
        app_->world().dontDestroyOnLoad(canvas_);
        engine::GameObject* events = engine::GameObject::create("EventSystem");
        events->addComponent<engine::EventSystem>();
        app_->world().dontDestroyOnLoad(events);

        host_ = engine::GameObject::create("DontDestroyManager");
        app_->world().dontDestroyOnLoad(host_);
        manager_ = host_->addComponent<UIEffectManager>();
        frame();
    }

    void TearDown() override {
        // The mask record is static and would otherwise carry a copy from this world into the next
        // test.
        ClickMaskEffect::clickMaskEffectData.reset();
        engine::Tweens::clear();
        app_.reset();
        engine::AssetCatalogue::global().reset();
    }

    void frame() { app_->world().runFrame(); }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just below a whole number doesn't
        // lose one: 0.1 s gives 6.5, cut to 6 frames, and 0.9 s gives 54.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) frame();
    }
    static float now() { return static_cast<float>(engine::Time::time()); }

    // Copies of a template under the canvas (by the template root's name).
    size_t copiesNamed(const std::string& name) const {
        size_t n = 0;
        // Only direct children count, and the name has to match from its first character, so a
        // suffix on a copy's name does no harm. Objects already being destroyed are left out.
        for (engine::GameObject* child : canvas_->children())
            if (child->name().rfind(name, 0) == 0 && !child->isDestroying()) ++n;
        return n;
    }

    // Writes the frame into the test's picture folder, and to docs/ with VELMORA_WRITE_DOCS=1.
    void screenshot(const std::string& name) { docs_pictures::save(app_->renderer(), name); }

    // Owns the world. The three pointers below don't own their objects and are invalid once this
    // is reset or the object is destroyed.
    std::unique_ptr<engine::Application> app_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* host_ = nullptr;
    UIEffectManager* manager_ = nullptr;
};

}  // namespace effecttest
