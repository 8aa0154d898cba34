/*
 * Turns the screen's safe area into a pair of rectangle offsets and writes them to the registered
 * items. Record stores the screen state, Calculate derives the offsets from that state and the
 * canvas size, and ApplyAll hands them out, so the three run in that order. update repeats them
 * when the state differs from the last record.
 */
#include "ui/PaddingManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "ui/PaddingItem.h"

engine::Ref<PaddingManager> PaddingManager::Instance;

PaddingManager* PaddingManager::Init() {
    if (Instance) return Instance.get();
    engine::GameObject* host = engine::GameObject::find(HostObjectName);
    if (!host) throw std::logic_error(std::string("PaddingManager needs the object ") + HostObjectName);
    return host->addComponent<PaddingManager>();
}

ScreenOrientation PaddingManager::CurrentOrientation() {
    const engine::Vector2 size = engine::UIScreen::size();
    // Two of the enum's values come out of this, so LastOrientation's initial AutoRotation never
    // matches a real reading.
    return size.y >= size.x ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void PaddingManager::awake() { Instance = this; }

void PaddingManager::onDestroy() {
    // Clears the pointer just for its current holder, so the end of another manager leaves
    // Instance as it is.
    if (Instance.get() == this) Instance = nullptr;
}

void PaddingManager::start() {
    Record();
    Calculate();
    ApplyAll();
}

void PaddingManager::update() {
    const engine::Vector2 size = engine::UIScreen::size();
    // Rounded the same way as in Record, so an unchanged fractional size compares equal and causes
    // no needless pass.
    const engine::Vector2Int screen{static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    if (engine::UIScreen::safeArea() == LastSafeArea && screen.x == LastScreenSize.x && screen.y == LastScreenSize.y &&
        CurrentOrientation() == LastOrientation)
        return;
    Record();
    Calculate();
    ApplyAll();
}

void PaddingManager::Record() {
    const engine::Vector2 size = engine::UIScreen::size();
    LastScreenSize = {static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    LastOrientation = CurrentOrientation();
    LastSafeArea = engine::UIScreen::safeArea();
}

void PaddingManager::Calculate() {
    engine::GameObject* canvas = engine::GameObject::find(MasterCanvasName);
    engine::RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    // Without a canvas rectangle, or with an empty screen, the offsets fall to zero; this also
    // keeps zero out of the divisions below.
    if (!canvasRect || LastScreenSize.x <= 0 || LastScreenSize.y <= 0) {
        offsetMin = {};
        offsetMax = {};
        return;
    }
    const engine::Rect r = canvasRect->rect();
    const float W = r.width;
    const float H = r.height;
    const float Sx = static_cast<float>(LastScreenSize.x);
    const float Sy = static_cast<float>(LastScreenSize.y);
    const engine::Vector2 screen = engine::UIScreen::size();
    // Scales screen pixels to canvas units. On a 1000 x 2000 canvas and a 500 x 1000 screen, a
    // safe area from y 50 to 960 gives offsetMin.y = 2000 x 50 / 1000 = 100 and offsetMax.y = 2000
    // x (960 - 1000) / 1000 = -80.
    offsetMin = {W * LastSafeArea.xMin() / Sx, H * LastSafeArea.yMin() / Sy};
    offsetMax = {W * (LastSafeArea.xMax() - screen.x) / Sx, H * (LastSafeArea.yMax() - screen.y) / Sy};
}

void PaddingManager::Apply(PaddingItem& item) const {
    if (!item.rectTransform) return;
    item.rectTransform->setOffsetMin(offsetMin);
    item.rectTransform->setOffsetMax(offsetMax);
}

void PaddingManager::ApplyAll() {
    // Destroyed items go first, because the loop dereferences each entry.
    std::erase_if(itemList, [](const engine::Ref<PaddingItem>& item) { return !item; });
    for (auto& item : itemList) Apply(*item);
}

void PaddingManager::Refresh() {
    if (Instance) Instance->ApplyAll();
}

void PaddingManager::Register(PaddingItem* paddingItem) {
    if (!Instance || !paddingItem) return;
    auto& list = Instance->itemList;
    // A repeated registration adds no second entry, but the item still gets the offsets again
    // below.
    if (std::none_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == paddingItem; }))
        list.push_back(paddingItem);
    Instance->Apply(*paddingItem);
}

void PaddingManager::Unregister(PaddingItem* paddingItem) {
    if (!Instance) return;
    std::erase_if(Instance->itemList,
                  [&](const engine::Ref<PaddingItem>& r) { return !r || r.get() == paddingItem; });
}
