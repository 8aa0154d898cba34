/*
 * Drives the UI by posting pointer, text and key events to the current event system and calling
 * runFrame so that its Input pass dispatches them. A gesture on an object first finds the object's
 * centre and hit-tests it, and posts nothing if either step fails. The press gets a frame of its
 * own before moves or the release follow. Handlers run inside those frames and may disable or
 * replace the event system, so the current one is looked up again before each later pointer event.
 * install binds the gestures to a host's hooks.
 */
#include "engine/ui/events/HeadlessInput.h"

#include <algorithm>

#include <climits>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/WorldRunnerHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/ExecuteEvents.h"

namespace engine {

using headless::ActionResult;

namespace {

// %g drops trailing zeros, so (540, 960.5) prints just like that.
std::string formatPoint(Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
    return buf;
}

// Checks that a press at `screen` reaches `target` (or something inside it).
ActionResult checkHit(EventSystem& es, GameObject& target, Vector2 screen) {
    auto hits = es.raycastAll(screen);
    std::string where = HeadlessInput::pathOf(target) + " at screen " + formatPoint(screen);
    if (hits.empty()) return ActionResult::failed("nothing to tap on " + where);
    GameObject* top = hits.front();
    // A hit on a descendant passes because a press looks for its handler from the hit object
    // upwards: a label inside a button can still press the button.
    if (top != &target && !top->isChildOf(&target))
        return ActionResult::failed("tap on " + where + " reached " + HeadlessInput::pathOf(*top));
    return ActionResult::done();
}

}  // namespace

std::string HeadlessInput::pathOf(const GameObject& object) {
    std::string path = object.name();
    // Walks from leaf to root and puts each parent in front: "Leaf", "Child/Leaf",
    // "Root/Child/Leaf".
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool HeadlessInput::screenCentreOf(const GameObject& object, Vector2& out) {
    RectTransform* rt = object.rectTransform();
    if (!rt) return false;
    auto corners = rt->getWorldCorners();
    Vector2 sum;
    for (const Vector3& c : corners) sum += c.xy();
    // The mean of the four corners is the centre whatever the pivot or rotation. Corners (100,
    // 200), (100, 260), (300, 260) and (300, 200) sum to (800, 920), which gives (200, 230).
    out = sum * 0.25f;
    return true;
}

float HeadlessInput::canvasScaleFor(const GameObject* object) {
    const Canvas* canvas = nullptr;
    if (object) {
        // An object outside any canvas leaves canvas null and gets scale 1; it does not fall back
        // to the topmost canvas.
        if (Canvas* c = object->getComponentInParent<Canvas>()) canvas = c->rootCanvas();
    } else {
        int best = INT_MIN;
        for (Canvas* c : Canvas::all()) {
            // Only a strictly lower order is skipped, so among root canvases with equal sorting
            // order the last one listed wins.
            if (!c->isRootCanvas() || c->sortingOrder() < best) continue;
            best = c->sortingOrder();
            canvas = c;
        }
    }
    float s = canvas ? canvas->scaleFactor() : 1.0f;
    // A zero or negative factor would collapse or mirror the points computed from it, so 1 is used
    // instead.
    return s > 0 ? s : 1.0f;
}

ActionResult HeadlessInput::tap(GameObject& target, const RunFrame& runFrame) {
    EventSystem* es = EventSystem::current();
    if (!es) return ActionResult::failed("no event system to tap " + pathOf(target));
    Vector2 p;
    if (!screenCentreOf(target, p)) return ActionResult::failed(pathOf(target) + " is not a UI object");
    ActionResult hit = checkHit(*es, target, p);
    if (hit.kind != ActionResult::Kind::Done) return hit;
    es->post(InputEvent::down(kPointerId, p));
    runFrame();
    if (EventSystem* now = EventSystem::current()) now->post(InputEvent::up(kPointerId, p));
    runFrame();
    return ActionResult::done();
}

ActionResult HeadlessInput::tapAt(Vector2 canvasPoint, const RunFrame& runFrame) {
    EventSystem* es = EventSystem::current();
    if (!es) return ActionResult::failed("no event system to tap at " + formatPoint(canvasPoint));
    // At scale factor 2 the canvas point (100, 50) becomes screen (200, 100). No hit test follows:
    // tapping empty space is allowed and still counts as done.
    Vector2 p = canvasPoint * canvasScaleFor(nullptr);
    es->post(InputEvent::down(kPointerId, p));
    runFrame();
    if (EventSystem* now = EventSystem::current()) now->post(InputEvent::up(kPointerId, p));
    runFrame();
    return ActionResult::done();
}

ActionResult HeadlessInput::drag(GameObject& target, Vector2 canvasPoint, const RunFrame& runFrame) {
    EventSystem* es = EventSystem::current();
    if (!es) return ActionResult::failed("no event system to drag " + pathOf(target));
    Vector2 start;
    if (!screenCentreOf(target, start)) return ActionResult::failed(pathOf(target) + " is not a UI object");
    ActionResult hit = checkHit(*es, target, start);
    if (hit.kind != ActionResult::Kind::Done) return hit;
    // The target is last used here, before any frame runs, since a handler may destroy it during
    // the gesture.
    Vector2 end = canvasPoint * canvasScaleFor(&target);
    es->post(InputEvent::down(kPointerId, start));
    runFrame();
    for (int i = 1; i <= kDragSteps; ++i) {
        // i starts at 1 because the press already covered the start, and ends at kDragSteps so
        // that the last move lands on the end point. From x 100 to x 260 the moves are 20 pixels
        // apart: 120, 140, up to 260.
        Vector2 p = start + (end - start) * (static_cast<float>(i) / kDragSteps);
        if (EventSystem* now = EventSystem::current()) now->post(InputEvent::move(kPointerId, p));
        // Each move needs its own frame: the event system merges several moves of one pointer in a
        // frame into a single drag.
        runFrame();
    }
    if (EventSystem* now = EventSystem::current()) now->post(InputEvent::up(kPointerId, end));
    runFrame();
    return ActionResult::done();
}

ActionResult HeadlessInput::longPress(GameObject& target, int frames, const RunFrame& runFrame) {
    EventSystem* es = EventSystem::current();
    if (!es) return ActionResult::failed("no event system to press " + pathOf(target));
    Vector2 p;
    if (!screenCentreOf(target, p)) return ActionResult::failed(pathOf(target) + " is not a UI object");
    ActionResult hit = checkHit(*es, target, p);
    if (hit.kind != ActionResult::Kind::Done) return hit;
    es->post(InputEvent::down(kPointerId, p));
    // At least one frame runs even for zero or negative frames, so the press is dispatched before
    // the release is queued. With 30 frames the pointer is held for 30 and the release takes one
    // more.
    for (int i = 0; i < std::max(1, frames); ++i) runFrame();
    if (EventSystem* now = EventSystem::current()) now->post(InputEvent::up(kPointerId, p));
    runFrame();
    return ActionResult::done();
}

ActionResult HeadlessInput::swipe(GameObject& target, Vector2 canvasOffset, int frames, const RunFrame& runFrame) {
    EventSystem* es = EventSystem::current();
    if (!es) return ActionResult::failed("no event system to swipe " + pathOf(target));
    Vector2 start;
    if (!screenCentreOf(target, start)) return ActionResult::failed(pathOf(target) + " is not a UI object");
    ActionResult hit = checkHit(*es, target, start);
    if (hit.kind != ActionResult::Kind::Done) return hit;
    // The offset is relative to the object's centre, unlike drag, whose point is a position on the
    // canvas. An offset of (0, 300) at scale 2 ends 600 pixels above the start; over 10 frames
    // that is 60 pixels a frame.
    const Vector2 end = start + canvasOffset * canvasScaleFor(&target);
    // The minimum of 1 also keeps the division by steps below from dividing by zero.
    const int steps = std::max(1, frames);
    es->post(InputEvent::down(kPointerId, start));
    runFrame();
    for (int i = 1; i <= steps; ++i) {
        Vector2 p = start + (end - start) * (static_cast<float>(i) / static_cast<float>(steps));
        if (EventSystem* now = EventSystem::current()) now->post(InputEvent::move(kPointerId, p));
        runFrame();
    }
    if (EventSystem* now = EventSystem::current()) now->post(InputEvent::up(kPointerId, end));
    runFrame();
    return ActionResult::done();
}

ActionResult HeadlessInput::type(const std::string& text, const RunFrame& runFrame) {
    EventSystem* es = EventSystem::current();
    if (!es) return ActionResult::failed("no event system to type into");
    GameObject* selected = es->currentSelectedGameObject();
    if (!selected || !ExecuteEvents::hasHandler<IKeyboardInputHandler>(selected))
        return ActionResult::failed("nothing that takes typed text is selected");
    size_t start = 0;
    // Splits at newlines: "ab\ncd" posts "ab", Enter, "cd". After a trailing newline start equals
    // text.size(), which find and substr both accept, so that last round yields an empty part and
    // stops the loop.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string part = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Empty parts post no text event, so "\n\n" gives just two Enter keys.
        if (!part.empty()) es->post(InputEvent::textInput(part));
        if (nl == std::string::npos) break;
        es->post(InputEvent::keyPress(KeyCode::Enter));
        start = nl + 1;
    }
    // All the parts were queued together, so one frame dispatches the whole text in order.
    runFrame();
    return ActionResult::done();
}

void HeadlessInput::install(headless::WorldRunnerHost& host) {
    headless::WorldRunnerHost* h = &host;
    // Each hook holds its own copy of this function, and with it a plain pointer to the host, so
    // the hooks must not be called after the host is gone.
    RunFrame frame = [h] { h->runFrame(); };
    auto& hooks = host.hooks();
    hooks.tap = [frame](GameObject& o) { return tap(o, frame); };
    hooks.tapAt = [frame](double x, double y) {
        return tapAt({static_cast<float>(x), static_cast<float>(y)}, frame);
    };
    hooks.drag = [frame](GameObject& o, double x, double y) {
        return drag(o, {static_cast<float>(x), static_cast<float>(y)}, frame);
    };
    hooks.longPress = [frame](GameObject& o, int frames) { return longPress(o, frames, frame); };
    hooks.swipe = [frame](GameObject& o, double dx, double dy, int frames) {
        return swipe(o, {static_cast<float>(dx), static_cast<float>(dy)}, frames, frame);
    };
    hooks.type = [frame](const std::string& text) { return type(text, frame); };
}

}  // namespace engine
