/*
 * Turns queued input into handler calls once per Input pass. processInput hands the events in
 * order to press, release, scroll and keyboard, and merges moves before applyMove. Each pointer
 * has a record in pointers_: press stores its press and drag targets, processDrag and release act
 * on them, and handleEnterExit keeps its hovered list. Targets come from a raycast followed by a
 * handler search through ExecuteEvents. Disabling the system ends all held pointers through
 * cancelAll.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

std::vector<GameObject*> graphicRaycastObjects(Vector2 screenPoint);

namespace {

bool& multiTouch() {
    static bool on = true;
    return on;
}

// A function-local static is built on first use, so setDefaultRaycaster works even when called
// during static initialisation.
EventSystem::Raycaster& defaultRaycaster() {
    static EventSystem::Raycaster r = graphicRaycastObjects;
    return r;
}

// An enabled system with its place in the order of enabling; a higher serial means enabled later.
struct Enabled {
    Ref<EventSystem> system;
    uint64_t serial;
};
std::vector<Enabled>& enabledSystems() {
    static std::vector<Enabled> list;
    return list;
}
uint64_t nextSerial = 1;

// Mouse buttons have negative ids and touches have ids from 0 up.
bool isMouse(int id) { return id < 0; }

// Finds the nearest object that is, or is an ancestor of, both a and b. The result is null when
// either is null or they share no ancestor.
GameObject* commonRoot(GameObject* a, GameObject* b) {
    for (GameObject* x = a; x; x = x->parent())
        for (GameObject* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

// Copies the settings only, not the live pointer, selection or queue state. A new setting must be
// added here, or copies will lose it.
EventSystem::EventSystem(const EventSystem& other)
    : Component(other), dragThreshold_(other.dragThreshold_), raycaster_(other.raycaster_) {}

bool EventSystem::multiTouchEnabled() { return multiTouch(); }
void EventSystem::setMultiTouchEnabled(bool enabled) { multiTouch() = enabled; }
void EventSystem::setDefaultRaycaster(Raycaster raycaster) { defaultRaycaster() = std::move(raycaster); }

// Picks the most recently enabled system that is still active in the current world, or null. The
// list is shared by all worlds, hence the world test.
EventSystem* EventSystem::current() {
    World* world = World::current();
    EventSystem* best = nullptr;
    uint64_t bestSerial = 0;
    for (auto& e : enabledSystems()) {
        EventSystem* s = e.system.get();
        if (!s || !s->isActiveAndEnabled() || s->gameObject()->world() != world) continue;
        if (e.serial >= bestSerial) {
            best = s;
            bestSerial = e.serial;
        }
    }
    return best;
}

void EventSystem::onEnable() {
    auto& list = enabledSystems();
    // Drops dead entries and any earlier one for this system, so it is listed once and enabling it
    // again makes it the newest.
    std::erase_if(list, [this](const Enabled& e) { return !e.system || e.system.get() == this; });
    *enableSerial_ = nextSerial++;
    list.push_back({Ref<EventSystem>(this), *enableSerial_});
    Ref<EventSystem> self(this);
    *hookId_ = gameObject()->world()->addPassHook(FramePass::Input, [self] {
        if (EventSystem* s = self.get(); s && s->isActiveAndEnabled()) s->processInput();
    });
}

void EventSystem::onDisable() {
    // The hook goes first so no further input pass reaches this system, and the list entry goes
    // before cancelAll calls out to handlers.
    if (*hookId_) gameObject()->world()->removePassHook(*hookId_);
    *hookId_ = 0;
    std::erase_if(enabledSystems(), [this](const Enabled& e) { return !e.system || e.system.get() == this; });
    cancelAll();
    queue_->clear();
}

std::vector<GameObject*> EventSystem::raycastAll(Vector2 screenPoint) const {
    // A raycaster set on this system takes precedence over the shared default.
    if (raycaster_) return raycaster_(screenPoint);
    if (defaultRaycaster()) return defaultRaycaster()(screenPoint);
    return {};
}

// Takes the first hit as the target, so a raycaster has to return the frontmost object first.
GameObject* EventSystem::hitAt(Vector2 p) const {
    auto hits = raycastAll(p);
    return hits.empty() ? nullptr : hits.front();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_->find(pointerId);
    return it == pointers_->end() ? nullptr : &it->second;
}

bool EventSystem::isPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = pointer(pointerId);
    return d && d->pointerEnter.get() != nullptr;
}

PointerEventData& EventSystem::data(int pointerId) {
    auto it = pointers_->find(pointerId);
    if (it != pointers_->end()) return it->second;
    PointerEventData d;
    d.pointerId = pointerId;
    // Touches count as the left button, so handlers that accept only left clicks also accept taps.
    d.button = pointerId == kMouseRightId    ? PointerButton::Right
               : pointerId == kMouseMiddleId ? PointerButton::Middle
                                             : PointerButton::Left;
    return pointers_->emplace(pointerId, std::move(d)).first->second;
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    // onDeselect and onSelect may try to select something themselves. Refusing the nested call
    // keeps the deselect and select pair whole and prevents endless recursion.
    if (*selecting_) {
        Log::error("setSelectedGameObject called while a selection is being changed; ignored");
        return;
    }
    GameObject* old = selected_->get();
    if (old == object) return;
    *selecting_ = true;
    ExecuteEvents::execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.onDeselect(); });
    *selected_ = object;
    ExecuteEvents::execute<ISelectHandler>(object, [](ISelectHandler& h) { h.onSelect(); });
    *selecting_ = false;
}

void EventSystem::processInput() {
    std::vector<InputEvent> events;
    // Takes the whole queue at once, so input queued by a handler during this pass waits for the
    // next one.
    events.swap(*queue_);
    // Moves are held per pointer (the mouse buttons share one position) and
    // applied once before that pointer's next press or release, or at the end.
    std::map<int, Vector2> pendingMoves;
    auto moveKey = [](int id) { return isMouse(id) ? kMouseLeftId : id; };
    // Moves to x = 10, 20 and 30 followed by a press become one move to 30, made before the press
    // so that hover and drag are up to date.
    auto flush = [&](int key) {
        auto it = pendingMoves.find(key);
        if (it == pendingMoves.end()) return;
        Vector2 p = it->second;
        pendingMoves.erase(it);
        applyMove(key, p);
    };
    for (const InputEvent& e : events) {
        bool pointerInput = e.kind != InputEvent::Kind::Text && e.kind != InputEvent::Kind::Key;
        // With multi-touch off, a finger other than the followed one must not change the last
        // known position.
        bool ignoredTouch = e.pointerId >= 0 && !multiTouch() && e.kind != InputEvent::Kind::Scroll &&
                            (ignoredTouches_->count(e.pointerId) ||
                             (followedTouch_->has_value() && **followedTouch_ != e.pointerId));
        if (pointerInput && !ignoredTouch) *lastPosition_ = e.position;
        switch (e.kind) {
            case InputEvent::Kind::PointerMove:
                pendingMoves[moveKey(e.pointerId)] = e.position;
                break;
            case InputEvent::Kind::PointerDown:
                flush(moveKey(e.pointerId));
                press(e.pointerId, e.position);
                break;
            case InputEvent::Kind::PointerUp:
                flush(moveKey(e.pointerId));
                release(e.pointerId, e.position);
                break;
            case InputEvent::Kind::Scroll:
                flush(kMouseLeftId);
                scroll(e.position, e.scrollDelta);
                break;
            case InputEvent::Kind::Text:
            case InputEvent::Kind::Key:
                keyboard(e);
                break;
        }
    }
    while (!pendingMoves.empty()) flush(pendingMoves.begin()->first);
}

void EventSystem::applyMove(int key, Vector2 position) {
    if (isMouse(key)) {
        // All mouse buttons follow the one cursor; hovering uses the left one.
        for (int id : {kMouseLeftId, kMouseRightId, kMouseMiddleId}) {
            auto it = pointers_->find(id);
            // The left record moves even when no button is held, because it carries the hover. The
            // other buttons need full moves only for their drags, so an unpressed one just keeps
            // its position current.
            if (id == kMouseLeftId || (it != pointers_->end() && it->second.pressed)) movePointer(data(id), position);
            else if (it != pointers_->end()) it->second.position = position;
        }
        return;
    }
    if (!multiTouch() && ignoredTouches_->count(key)) return;
    auto it = pointers_->find(key);
    // A touch has no hover, so its moves count only between press and release.
    if (it == pointers_->end() || !it->second.pressed) return;
    movePointer(it->second, position);
}

void EventSystem::movePointer(PointerEventData& d, Vector2 position) {
    d.delta = position - d.position;
    d.position = position;
    if (!d.isPointerMoving()) return;
    GameObject* over = hitAt(position);
    d.pointerCurrentRaycast = over;
    // Hover belongs to the left mouse record and to pressed touches. Letting the other mouse
    // buttons report it too would send enter and exit twice for one cursor.
    if (d.pointerId == kMouseLeftId || (d.isTouch() && d.pressed)) handleEnterExit(d, over);
    if (d.pressed) processDrag(d);
}

void EventSystem::press(int pointerId, Vector2 position) {
    // With multi-touch off, the first finger down is followed. Another finger is ignored until its
    // own release, even if the followed one lifts earlier.
    if (!isMouse(pointerId) && !multiTouch()) {
        if (ignoredTouches_->count(pointerId)) return;
        if (followedTouch_->has_value() && **followedTouch_ != pointerId) {
            ignoredTouches_->insert(pointerId);
            return;
        }
        *followedTouch_ = pointerId;
    }
    PointerEventData& d = data(pointerId);
    if (d.pressed) return;  // a second press without release: ignored
    if (isMouse(pointerId)) {
        // Mouse: the cursor moves there first (hover, drags of other buttons).
        applyMove(kMouseLeftId, position);
    }
    d.position = position;
    d.delta = {};
    d.pressPosition = position;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    // Reset before onInitializePotentialDrag runs below, so a handler can clear it there to let
    // this press drag without the threshold.
    d.useDragThreshold = true;

    GameObject* over = hitAt(position);
    d.pointerCurrentRaycast = over;

    GameObject* selectHandler = ExecuteEvents::getEventHandler<ISelectHandler>(over);
    // Pressing outside the selected object clears the selection. This comes before the down
    // handlers, so a selection made by one of them is kept.
    if (selectHandler != currentSelectedGameObject()) setSelectedGameObject(nullptr);

    if (d.pointerEnter.get() != over) handleEnterExit(d, over);

    GameObject* newPressed = ExecuteEvents::executeHierarchy<IPointerDownHandler>(
        over, [&d](IPointerDownHandler& h) { h.onPointerDown(d); });
    GameObject* clickHandler = ExecuteEvents::getEventHandler<IPointerClickHandler>(over);
    // An object that handles clicks but not presses still becomes the pressed object; otherwise
    // release would find no match and send no click.
    if (!newPressed) newPressed = clickHandler;

    double now = Time::unscaledTime();
    if (newPressed && newPressed == d.lastPress.get()) {
        // The gap is measured from the previous press: presses on one object at 1.0, 1.2 and 1.6
        // seconds count 1, 2 and 1.
        d.clickCount = now - d.clickTime < 0.3 ? d.clickCount + 1 : 1;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;

    d.pointerPress = newPressed;
    d.rawPointerPress = over;
    d.lastPress = newPressed;
    // The drag target may be an ancestor of the pressed object, such as a scrolling list around a
    // button.
    d.pointerDrag = ExecuteEvents::getEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::execute<IInitializePotentialDragHandler>(
            drag, [&d](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
}

void EventSystem::processDrag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging) {
        float threshold = static_cast<float>(dragThreshold_);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100
        // against 100 and starts the drag.
        if (!d.useDragThreshold || (d.pressPosition - d.position).sqrLength() >= threshold * threshold) {
            ExecuteEvents::execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.onBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // When a drag starts on another object than the pressed one, the pressed one gets its up event
    // now and loses the click. If both are the same object, the press stays and release can still
    // click it.
    if (d.pointerPress.get() != drag) {
        ExecuteEvents::execute<IPointerUpHandler>(d.pointerPress.get(), [&d](IPointerUpHandler& h) { h.onPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again from the record, because the handlers called above may have destroyed the target.
    if (GameObject* target = d.pointerDrag.get())
        ExecuteEvents::execute<IDragHandler>(target, [&d](IDragHandler& h) { h.onDrag(d); });
}

void EventSystem::release(int pointerId, Vector2 position) {
    if (!isMouse(pointerId) && !multiTouch()) {
        if (ignoredTouches_->erase(pointerId)) return;
        if (followedTouch_->has_value() && **followedTouch_ == pointerId) followedTouch_->reset();
    }
    // Clears marks made while multi-touch was off, in case the setting changed while the finger
    // was down.
    if (!isMouse(pointerId) && multiTouch()) {
        ignoredTouches_->erase(pointerId);
        if (followedTouch_->has_value() && **followedTouch_ == pointerId) followedTouch_->reset();
    }
    auto it = pointers_->find(pointerId);
    if (it == pointers_->end() || !it->second.pressed) return;
    PointerEventData& d = it->second;
    // The release may lie away from the last move, so the pointer goes there first and hover and
    // drag get that final step.
    if (position != d.position) {
        if (isMouse(pointerId)) applyMove(kMouseLeftId, position);
        else movePointer(d, position);
    }
    GameObject* over = hitAt(position);
    d.pointerCurrentRaycast = over;

    ExecuteEvents::execute<IPointerUpHandler>(d.pointerPress.get(), [&d](IPointerUpHandler& h) { h.onPointerUp(d); });
    GameObject* clickHandler = ExecuteEvents::getEventHandler<IPointerClickHandler>(over);
    // Read after the up handlers, which may have destroyed the object. A click also needs the
    // release to resolve to the same click handler as the press.
    GameObject* pressed = d.pointerPress.get();
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        ExecuteEvents::execute<IPointerClickHandler>(pressed, [&d](IPointerClickHandler& h) { h.onPointerClick(d); });
    bool wasDragging = d.dragging && d.pointerDrag.get();
    if (wasDragging)
        ExecuteEvents::executeHierarchy<IDropHandler>(over, [&d](IDropHandler& h) { h.onDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pressed = false;
    // End drag comes after up, click and drop. Its handlers see pressed already false, while
    // dragging and pointerDrag still hold.
    if (wasDragging)
        ExecuteEvents::execute<IEndDragHandler>(d.pointerDrag.get(), [&d](IEndDragHandler& h) { h.onEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = nullptr;

    if (d.isTouch()) {
        // A lifted finger hovers over nothing, so everything it entered gets exit. The record
        // itself stays, which lets a later tap with the same id count as a double click.
        handleEnterExit(d, nullptr);
    } else if (pointerId == kMouseLeftId && d.pointerEnter.get() != over) {
        handleEnterExit(d, over);
    }
}

// Sends exit and enter only where the two ancestor chains differ. Going from A/B/C to A/B/D exits
// C and enters D, while A and B hear nothing; a null newEnter exits everything hovered.
void EventSystem::handleEnterExit(PointerEventData& d, GameObject* newEnter) {
    std::erase_if(d.hovered, [](const Ref<GameObject>& r) { return !r; });
    GameObject* oldEnter = d.pointerEnter.get();
    if (!newEnter || !oldEnter) {
        // Iterates over a copy, so a handler that changes the hovered list cannot break the loop.
        auto hovered = d.hovered;
        for (auto& h : hovered)
            ExecuteEvents::execute<IPointerExitHandler>(h.get(), [&d](IPointerExitHandler& x) { x.onPointerExit(d); });
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter) return;
    GameObject* root = commonRoot(oldEnter, newEnter);
    for (GameObject* t = oldEnter; t && t != root; t = t->parent()) {
        ExecuteEvents::execute<IPointerExitHandler>(t, [&d](IPointerExitHandler& x) { x.onPointerExit(d); });
        std::erase_if(d.hovered, [t](const Ref<GameObject>& r) { return r.get() == t; });
    }
    d.pointerEnter = newEnter;
    // Runs from the object upwards, so children are entered before their parents.
    for (GameObject* t = newEnter; t && t != root; t = t->parent()) {
        ExecuteEvents::execute<IPointerEnterHandler>(t, [&d](IPointerEnterHandler& x) { x.onPointerEnter(d); });
        d.hovered.emplace_back(t);
    }
}

void EventSystem::scroll(Vector2 position, Vector2 delta) {
    PointerEventData& d = data(kMouseLeftId);
    // Moves the cursor first, so hover matches the place that scrolls. The delta is cleared
    // afterwards so later events do not carry it.
    if (position != d.position) applyMove(kMouseLeftId, position);
    d.scrollDelta = delta;
    GameObject* over = hitAt(position);
    ExecuteEvents::executeHierarchy<IScrollHandler>(over, [&d](IScrollHandler& h) { h.onScroll(d); });
    d.scrollDelta = {};
}

// Keys go to the selected object alone and do not bubble to its ancestors; with nothing selected
// they are dropped.
void EventSystem::keyboard(const InputEvent& e) {
    GameObject* target = currentSelectedGameObject();
    if (!target) return;
    ExecuteEvents::execute<IKeyboardInputHandler>(target, [&e](IKeyboardInputHandler& h) {
        if (e.kind == InputEvent::Kind::Text) h.onTextInput(e.text);
        else h.onKey(e.key);
    });
}

void EventSystem::cancelAll() {
    // Held pointers end without a click; hovered objects get exit.
    for (auto& [id, d] : *pointers_) {
        if (d.pressed) {
            ExecuteEvents::execute<IPointerUpHandler>(d.pointerPress.get(),
                                                      [&d](IPointerUpHandler& h) { h.onPointerUp(d); });
            if (d.dragging)
                ExecuteEvents::execute<IEndDragHandler>(d.pointerDrag.get(),
                                                        [&d](IEndDragHandler& h) { h.onEndDrag(d); });
        }
        handleEnterExit(d, nullptr);
    }
    // Cleared only after the loop, since d refers to records in this map.
    pointers_->clear();
    followedTouch_->reset();
    ignoredTouches_->clear();
}

}  // namespace engine
