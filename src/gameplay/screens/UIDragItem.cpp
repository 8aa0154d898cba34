/*
 * Moves rect with a single pointer, using pointerId to tell whether a drag runs and whose it is.
 * Beginning a drag stores the pointer and beginPos, and events from other pointers are then
 * dropped. A finished and a cancelled drag both return to idle through EndDrag.
 */
#include "gameplay/screens/UIDragItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/UIUtilsPlugin.h"

void UIDragItem::awake() {
    rect = gameObject()->rectTransform();
    if (auto* scaler = gameObject()->getComponentInParent<engine::CanvasScaler>(true))
        parentCanvas = scaler->gameObject()->getComponent<engine::Canvas>();
}

void UIDragItem::onDisable() {
    // A hidden item cannot finish its drag; it must not stay half-moved.
    CancelDrag();
}

engine::Vector2 UIDragItem::worldPosition() const {
    const engine::Vector3 p = rect->position();
    return {p.x, p.y};
}

void UIDragItem::HandleBeginDrag(engine::PointerEventData& e) {
    if (IsDragging() || !rect) return;
    pointerId = e.pointerId;
    beginPos = rect->anchoredPosition();
    onBeginDrag.invoke(*rect, worldPosition());
}

void UIDragItem::HandleDrag(engine::PointerEventData& e) {
    if (e.pointerId != pointerId || !rect) return;
    engine::Vector2 world = e.position;
    if (engine::Canvas* canvas = parentCanvas.get())
        world = UIUtilsPlugin::GetScreenPosToCanvasWorldPos(*canvas, e.position);
    rect->setPosition({world.x, world.y, 0});
    onDrag.invoke(*rect, world);
}

void UIDragItem::HandleEndDrag(engine::PointerEventData& e) {
    if (e.pointerId != pointerId || !rect) return;
    // Read before EndDrag moves the item back. The listeners run last, so a position they set is
    // not overwritten by the return.
    const engine::Vector2 released = worldPosition();
    EndDrag();
    onEndDrag.invoke(*rect, released);
}

void UIDragItem::EndDrag() {
    if (rect) rect->setAnchoredPosition(beginPos);
    pointerId = NoPointer;
}

bool UIDragItem::CancelDrag() {
    if (!IsDragging()) return false;
    // Listeners are not told of a cancel; callers learn of it from the return value.
    EndDrag();
    return true;
}
