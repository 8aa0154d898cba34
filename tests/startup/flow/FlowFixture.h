/*
 * Gives scene flow tests a world that runs without a window, and a recorder for the scene load
 * events. SetUp prepares two catalogues, the global one for sprites and prefabs and a second one
 * rooted in the fixture folder for scenes, and both are advanced by a hook in the world's frames.
 * A test then calls buildPersistentParts(), attaches a SceneManager to the host it made, and steps
 * frames with runUntil() until the state it waits for appears.
 */
#pragma once
// A headless world with the start scene's persistent parts built in code
// (host "DontDestroyManager" with SystemStateManager, a canvas with the
// loading screen) and game scenes read as JSON from the fixture folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "core/SingletonManager.h"
#include "core/SystemStateManager.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/controls/Button.h"
#include "sceneflow/LoadingNotification.h"
#include "sceneflow/LoadingProgressView.h"
#include "sceneflow/SceneManager.h"
#include "startup/StartupComponents.h"
#include "core/UIElementBuilder.h"

inline std::string fixtureRoot() { return std::string(VELMORA_SOURCE_DIR) + "/tests/startup/flow/fixtures"; }

// Records bus events by name (listeners removed at the end).
class EventRecorder {
public:
    // The recorder keeps a reference to the caller's list and its listeners point back at the
    // recorder, so the list must outlive it and the recorder must not be moved elsewhere while
    // registered.
    explicit EventRecorder(std::vector<std::string>& out) : out_(out) {
        for (const char* name : {PluginsEventName::BeforeSceneLoad, PluginsEventName::AfterSceneLoad, "SceneLoadFailed"}) {
            std::string n = name;
            EventListener l = EventListener::Make<>(this, std::function<void()>([this, n] { out_.push_back(n); }));
            // The same listener object is kept for the destructor, which needs it to remove this
            // very registration.
            EventDispatcher::Instance().AddListener(n, l);
            listeners_.emplace_back(n, l);
        }
    }
    ~EventRecorder() {
        for (auto& [n, l] : listeners_) EventDispatcher::Instance().RemoveListener(n, l);
    }

private:
    std::vector<std::string>& out_;
    std::vector<std::pair<std::string, EventListener>> listeners_;
};

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerStartupComponents();
        auto& global = engine::AssetCatalogue::global();
        global.reset();
        engine::registerSpriteLoaders(global);
        engine::registerPrefabLoader(global);
        // Separate from the global catalogue, so fixture scenes are found without being added to
        // the game's own assets.
        scenes_ = std::make_unique<engine::AssetCatalogue>(fixtureRoot());
        world_ = std::make_unique<engine::World>();
        world_->addPassHook(engine::FramePass::Routines, [this] {
            engine::AssetCatalogue::global().update();
            scenes_->update();
        });
        world_->setSceneSource(std::make_shared<engine::JsonSceneSource>(*scenes_));
        // The flag is static, and a test that ended in the middle of a scene change would
        // otherwise leave it set for the next.
        SystemStateManager::isChangingScene = false;
    }
    void TearDown() override {
        // The scene source and the frame hook both refer to scenes_, so the world has to go before
        // it.
        world_.reset();
        scenes_.reset();
        engine::AssetCatalogue::global().reset();
        SystemStateManager::isChangingScene = false;
    }

    // The persistent parts of the start scene. With `withLoadingScreen`
    // false the loading screen is missing.
    void buildPersistentParts(bool withLoadingScreen = true) {
        host_ = engine::GameObject::create("DontDestroyManager");
        host_->addComponent<SystemStateManager>();
        world_->dontDestroyOnLoad(host_);
        if (!withLoadingScreen) return;
        engine::GameObject* canvas = engine::GameObject::createUI("LoadingCanvas");
        canvas->addComponent<engine::Canvas>();
        world_->dontDestroyOnLoad(canvas);
        // Built inactive so that the element list is complete when it wakes.
        engine::GameObject* screen = engine::GameObject::createUI("LoadingNotification", canvas);
        screen->setActive(false);
        // Anchors in opposite corners with no extra size stretch the screen over the whole canvas.
        screen->rectTransform()->setAnchorMin({0, 0});
        screen->rectTransform()->setAnchorMax({1, 1});
        screen->rectTransform()->setSizeDelta({0, 0});
        engine::GameObject* moon = engine::GameObject::createUI("Moon", screen);
        auto* moonImage = moon->addComponent<engine::Image>();
        moonImage->setType(engine::Image::Type::Filled);
        engine::GameObject* caption = engine::GameObject::createUI("Image (9)", screen);
        caption->rectTransform()->setAnchoredPosition({10, -300});
        auto* elements = screen->addComponent<UIElementBuilder>();
        // The moon alone goes into the element list. The caption is found in some other way or
        // just watched through caption_, so it is left out.
        elements->gameobjectList.push_back(moon);
        screen->addComponent<LoadingNotification>();
        screen->setActive(true);
        loading_ = screen->getComponent<LoadingNotification>();
        moon_ = moonImage;
        caption_ = caption;
    }

    // Needs buildPersistentParts() first, since host_ is null until then.
    SceneManager* attachSceneManager() { return host_->addComponent<SceneManager>(); }

    // Frames until `done` or `limit` frames.
    template <class F>
    bool runUntil(F done, int limit = 300) {
        // The condition is tested before each frame and once more after the last, so it can hold
        // at once without a frame, and a change made by the 300th frame still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world_->runFrame();
        }
        return done();
    }

    std::string sceneName() const { return world_->activeScene() ? world_->activeScene()->name() : ""; }

    std::unique_ptr<engine::AssetCatalogue> scenes_;
    std::unique_ptr<engine::World> world_;
    engine::GameObject* host_ = nullptr;
    // These three stay empty when the parts are built without the loading screen.
    engine::Ref<LoadingNotification> loading_;
    engine::Ref<engine::Image> moon_;
    engine::Ref<engine::GameObject> caption_;
};
