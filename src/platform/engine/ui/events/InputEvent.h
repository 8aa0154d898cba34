#pragma once
// Raw input as the front ends deliver it, in screen pixels with the origin at
// the bottom-left (the window front end converts SDL's top-left y). The
// event system consumes these in the Input pass.
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/events/EventHandlers.h"

namespace engine {

struct InputEvent {
    enum class Kind {
        PointerDown,  // pointerId at position
        PointerMove,  // pointerId moved to position (mouse: also without a press)
        PointerUp,    // pointerId released at position
        Scroll,       // wheel / trackpad: scrollDelta at position
        Text,         // UTF-8 text typed
        Key,          // a key pressed
    };
    Kind kind = Kind::PointerMove;
    int pointerId = -1;
    Vector2 position;
    Vector2 scrollDelta;
    std::string text;
    KeyCode key = KeyCode::Enter;

    static InputEvent down(int id, Vector2 p) { return {Kind::PointerDown, id, p, {}, {}, KeyCode::Enter}; }
    static InputEvent move(int id, Vector2 p) { return {Kind::PointerMove, id, p, {}, {}, KeyCode::Enter}; }
    static InputEvent up(int id, Vector2 p) { return {Kind::PointerUp, id, p, {}, {}, KeyCode::Enter}; }
    static InputEvent scroll(Vector2 p, Vector2 d) { return {Kind::Scroll, -1, p, d, {}, KeyCode::Enter}; }
    static InputEvent textInput(std::string t) { return {Kind::Text, -1, {}, {}, std::move(t), KeyCode::Enter}; }
    static InputEvent keyPress(KeyCode k) { return {Kind::Key, -1, {}, {}, {}, k}; }
};

}  // namespace engine
