#pragma once
// The headless runner's UI actions, done by injecting pointer and key events
// into the current event system over frames (finger 0, as on a phone):
//
// - tap PATH: press at the centre of the object's rectangle (the centre of
//   its world corners, which are screen pixels under an overlay canvas), one
//   frame, release there, one frame. Fails when the object is not a UI
//   object, when there is no event system, or when the topmost graphic at
//   that point is neither the object nor one of its descendants (covered, or
//   no raycast target there): the failure names what was hit.
// - tap-at X Y: the same at a point given in canvas units (bottom-left
//   origin) of the topmost root canvas: screen pixels = canvas x scale factor.
// - drag PATH X Y: press at the object's centre (checked as for tap), then
//   eight moves over eight frames in a straight line to (X, Y) in canvas units
//   of the object's root canvas, then the release at the end point and one
//   frame. Distances past the drag threshold give begin-drag, drag, end-drag.
// - long-press PATH SECS: press at the object's centre (checked as for tap),
//   held for the step's frames, then released there and one frame.
// - swipe PATH DX DY SECS: press at the object's centre (checked as for tap),
//   one move a frame over the step's frames in a straight line to the centre
//   plus (DX, DY) canvas units, release at the end point and one frame: a drag
//   at a chosen speed, so that flings and snapping can be driven.
// - type TEXT: text input to the selected object (an editing input field),
//   one frame; each "\n" in TEXT is sent as the Enter key. Fails when nothing
//   that takes keyboard input is selected.
#include <functional>
#include <string>

#include "engine/headless/RunnerHost.h"
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
namespace headless {
class WorldRunnerHost;
}

class HeadlessInput {
public:
    using RunFrame = std::function<void()>;
    static constexpr int kDragSteps = 8;
    static constexpr int kPointerId = 0;

    // Sets the tap, tapAt, drag, longPress, swipe and type hooks of the host.
    static void install(headless::WorldRunnerHost& host);

    static headless::ActionResult tap(GameObject& target, const RunFrame& runFrame);
    static headless::ActionResult tapAt(Vector2 canvasPoint, const RunFrame& runFrame);
    static headless::ActionResult drag(GameObject& target, Vector2 canvasPoint, const RunFrame& runFrame);
    static headless::ActionResult longPress(GameObject& target, int frames, const RunFrame& runFrame);
    static headless::ActionResult swipe(GameObject& target, Vector2 canvasOffset, int frames,
                                        const RunFrame& runFrame);
    static headless::ActionResult type(const std::string& text, const RunFrame& runFrame);

    // The centre of the object's world corners (screen pixels); false for non-UI objects.
    static bool screenCentreOf(const GameObject& object, Vector2& out);
    // Scale factor of the object's root canvas (of the topmost root canvas
    // for nullptr); 1 without a canvas.
    static float canvasScaleFor(const GameObject* object);
    // "Root/Child/Leaf".
    static std::string pathOf(const GameObject& object);
};

}  // namespace engine
