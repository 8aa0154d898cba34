#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIScreen.h"

namespace engine {

namespace {
std::vector<Canvas*>& liveCanvases() {
    static std::vector<Canvas*> list;
    return list;
}
uint64_t nextSerial = 1;

Canvas* enabledCanvasAbove(const GameObject* object) {
    for (const GameObject* o = object ? object->parent() : nullptr; o; o = o->parent())
        for (Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}
}  // namespace

Canvas::Canvas(const Canvas& other)
    : Component(other),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_),
      scaleFactor_(other.scaleFactor_),
      referencePixelsPerUnit_(other.referencePixelsPerUnit_) {}

bool Canvas::isRootCanvas() const { return enabledCanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* up = enabledCanvasAbove(c->gameObject())) c = up;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->overrideSorting_) {
        Canvas* up = enabledCanvasAbove(c->gameObject());
        if (!up) break;
        c = up;
    }
    return c;
}

int Canvas::effectiveSortingOrder() const { return sortingCanvas()->sortingOrder_; }

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root == this ? scaleFactor_ : root->scaleFactor_;
}

void Canvas::setScaleFactor(float s) {
    if (s <= 0) s = 1;
    if (s == scaleFactor_) return;
    scaleFactor_ = s;
    refreshPlacement();
}

float Canvas::referencePixelsPerUnit() const {
    const Canvas* root = rootCanvas();
    return root == this ? referencePixelsPerUnit_ : root->referencePixelsPerUnit_;
}

void Canvas::refreshPlacement() {
    if (!isActiveAndEnabled() || !isRootCanvas()) return;
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    const Vector2 screen = UIScreen::size();
    const float s = scaleFactor_;
    const Vector2 size{screen.x / s, screen.y / s};
    const Vector2 centre{screen.x / 2, screen.y / 2};
    // Only touch what changed: every setter notifies layout.
    if (rt->anchorMin() != Vector2{0, 0}) rt->setAnchorMin({0, 0});
    if (rt->anchorMax() != Vector2{0, 0}) rt->setAnchorMax({0, 0});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->setPivot({0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->setSizeDelta(size);
    if (rt->anchoredPosition() != centre) rt->setAnchoredPosition(centre);
    if (rt->localScale() != Vector3{s, s, s}) rt->setLocalScale({s, s, s});
    if (rt->localEulerAngles() != Vector3{}) rt->setLocalEulerAngles({});
}

std::vector<Canvas*> Canvas::all(World* world) {
    if (!world) world = World::current();
    std::vector<Canvas*> out;
    for (Canvas* c : liveCanvases())
        if (c->gameObject() && c->gameObject()->world() == world) out.push_back(c);
    return out;
}

void Canvas::awake() {
    if (!gameObject()->rectTransform())
        Log::error("Canvas on '" + gameObject()->name() + "' needs a UI object (RectTransform)");
}

void Canvas::onEnable() {
    if (!listed_) {
        liveCanvases().push_back(this);
        listed_ = true;
    }
    enableSerial_ = nextSerial++;
    if (World* w = gameObject()->world()) UIRenderer::of(*w);
    if (auto* scaler = gameObject()->getComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaler->apply();
    else
        refreshPlacement();
}

void Canvas::onDisable() {
    auto& list = liveCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    listed_ = false;
}

void Canvas::onDestroy() { onDisable(); }

Canvas::~Canvas() {
    if (listed_) onDisable();
}

}  // namespace engine
