#pragma once
// A headless UI world for event tests: a 1080 x 1920 screen, a root canvas
// at scale 1 (so canvas units are screen pixels) with a raycaster, and an
// event system. box() makes an image placed by its bottom-left corner in its
// parent's rectangle.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/events/EventSystem.h"

namespace uitest {

struct UiWorld {
    engine::ScopedScreenSize screen{{1080, 1920}};
    engine::World world;
    engine::GameObject* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    UiWorld() {
        canvas = engine::GameObject::createUI("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::GraphicRaycaster>();
        events = engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
        frame();
    }

    static engine::GameObject* box(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                                   float h) {
        engine::GameObject* go = engine::GameObject::createUI(name, parent);
        auto* rt = go->rectTransform();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setPivot({0, 0});
        rt->setAnchoredPosition({x, y});
        rt->setSizeDelta({w, h});
        go->addComponent<engine::Image>();
        return go;
    }
    engine::GameObject* box(const std::string& name, float x, float y, float w, float h) {
        return box(name, canvas, x, y, w, h);
    }

    void frame(int n = 1) { world.runFrames(n, 1.0 / 60.0); }
    void down(int id, float x, float y) { events->post(engine::InputEvent::down(id, {x, y})); }
    void move(int id, float x, float y) { events->post(engine::InputEvent::move(id, {x, y})); }
    void up(int id, float x, float y) { events->post(engine::InputEvent::up(id, {x, y})); }
};

}  // namespace uitest
