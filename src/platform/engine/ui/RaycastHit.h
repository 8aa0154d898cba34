#pragma once
// One graphic found under a screen point by raycastAll (GraphicRaycaster.h).
#include "engine/math/Vector.h"

namespace engine {

class GameObject;
class Graphic;
class Canvas;

struct RaycastHit {
    GameObject* gameObject = nullptr;  // the graphic's object (events bubble up from here)
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;          // the canvas the graphic is drawn with
    int depth = -1;                    // draw index inside that canvas (higher = drawn later)
    int sortingOrder = 0;              // that canvas's sort order
    int drawOrder = -1;                // draw index over the whole frame (higher = on top)
    Vector2 screenPosition;            // the point that was cast, screen pixels, bottom-left origin
};

}  // namespace engine
