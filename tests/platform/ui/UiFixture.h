#pragma once
// A world with a root canvas over a small screen, and helpers to place UI
// objects on it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIScreen.h"

namespace uitest {

using namespace engine;

// A root canvas with a raycaster and a constant scale of 1 (unless `scaler`).
inline Canvas* makeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr) {
    GameObject* go = GameObject::createUI(name, parent);
    auto* canvas = go->addComponent<Canvas>();
    canvas->setSortingOrder(sortingOrder);
    go->addComponent<GraphicRaycaster>();
    return canvas;
}

// A point-anchored child at `centre` (parent-local, from the parent's centre) of `size`.
inline GameObject* makeUI(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    GameObject* go = GameObject::createUI(name, parent);
    RectTransform* rt = go->rectTransform();
    rt->setAnchoredPosition(centre);
    rt->setSizeDelta(size);
    return go;
}

inline Image* makeImage(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
    return makeUI(name, parent, centre, size)->addComponent<Image>();
}

class UiTest : public ::testing::Test {
protected:
    // 400 x 300 screen: the canvas centre (0, 0) is the screen point (200, 150).
    static constexpr float kW = 400, kH = 300;

    World world;
    ScopedScreenSize screen{{kW, kH}};
    Canvas* canvas = makeCanvas("Canvas");
    GameObject* root = canvas->gameObject();

    Vector2 screenOf(Vector2 canvasLocal) const { return {canvasLocal.x + kW / 2, canvasLocal.y + kH / 2}; }
};

}  // namespace uitest
