#pragma once
// Turns raw input into UI events (one event system per world; the most
// recently enabled one of the current world is current()). Front ends post
// InputEvents; the queue is dispatched in the world's Input pass:
//
// - Press: pointer-down goes to the nearest object, from the hit object up,
//   that handles it; without one, the nearest click handler becomes the
//   pressed object. The drag target (nearest drag handler) is chosen now and
//   gets initialize-potential-drag at once. A press on something that is not
//   the selected object's select handler clears the selection.
// - Move: once the squared distance from the press position reaches the drag
//   threshold squared, the drag target gets begin-drag and drag in the same
//   frame, then drag in every frame in which the pointer moved. If the drag
//   target is not the pressed object, the pressed object gets pointer-up at
//   that moment and the click is cancelled. Several moves of one pointer in a
//   frame are taken together (one drag per frame, delta since the last frame).
// - Release, in order: pointer-up to the pressed object; click to it if the
//   nearest click handler under the release point is that same object and the
//   click was not cancelled; drop to the object under the pointer if
//   dragging; end-drag to the drag target if dragging. A touch then gets
//   pointer-exit; the mouse keeps hovering.
// - Multi-touch (process-wide switch, default on): when off, only the first
//   finger down is followed; other fingers produce no events. If the first
//   finger lifts while others stay down, those others stay ignored until they
//   lift: only a new press is followed. Mouse pointers are not affected.
// - Text and keys go to the selected object's IKeyboardInputHandler.
// - Wheel scrolling goes to the nearest scroll handler under the pointer.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/InputEvent.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/layout/Transient.h"

namespace engine {

class EventSystem : public Component {
public:
    // Objects under a screen point, topmost first.
    using Raycaster = std::function<std::vector<GameObject*>(Vector2 screenPoint)>;

    EventSystem() = default;
    EventSystem(const EventSystem& other);

    std::string typeName() const override { return "EventSystem"; }

    // The most recently enabled event system of the current world, or nullptr.
    static EventSystem* current();

    // Queues raw input for the next Input pass (events posted during dispatch
    // wait for the next frame).
    void post(const InputEvent& event) { queue_->push_back(event); }
    size_t pendingInputCount() const { return queue_->size(); }

    GameObject* currentSelectedGameObject() const { return selected_->get(); }
    // Deselect goes to the old object, then select to the new one. Ignored
    // (with an error) when called from inside a select/deselect handler.
    void setSelectedGameObject(GameObject* object);

    // Pixels (default 10).
    int pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    // The hit test; the default is the UI graphics raycast over every canvas.
    void setRaycaster(Raycaster raycaster) { raycaster_ = std::move(raycaster); }
    static void setDefaultRaycaster(Raycaster raycaster);
    std::vector<GameObject*> raycastAll(Vector2 screenPoint) const;

    // The state of a pointer, nullptr when it never appeared.
    const PointerEventData* pointer(int pointerId) const;
    // Screen position of the latest pointer input of any pointer (press,
    // move, release or wheel), as a pointer position for effects; (0, 0)
    // before any.
    Vector2 lastPointerPosition() const { return *lastPosition_; }
    // Whether the pointer is currently over a UI object.
    bool isPointerOverGameObject(int pointerId = kMouseLeftId) const;

    // The Input pass: dispatches the queued input. Installed as a hook of the
    // world while the event system is enabled.
    void processInput();

    void onEnable() override;
    void onDisable() override;

private:
    PointerEventData& data(int pointerId);
    void applyMove(int pointerId, Vector2 position);
    void movePointer(PointerEventData& d, Vector2 position);
    void press(int pointerId, Vector2 position);
    void release(int pointerId, Vector2 position);
    void processDrag(PointerEventData& d);
    void handleEnterExit(PointerEventData& d, GameObject* newEnter);
    void scroll(Vector2 position, Vector2 delta);
    void keyboard(const InputEvent& e);
    GameObject* hitAt(Vector2 p) const;
    void cancelAll();

    int dragThreshold_ = 10;
    Raycaster raycaster_;

    Transient<std::vector<InputEvent>> queue_;
    Transient<std::map<int, PointerEventData>> pointers_;
    Transient<Ref<GameObject>> selected_;
    Transient<bool> selecting_;
    Transient<std::optional<int>> followedTouch_;
    Transient<std::set<int>> ignoredTouches_;
    Transient<int> hookId_;
    Transient<Vector2> lastPosition_;
    Transient<uint64_t> enableSerial_;
};

}  // namespace engine
