#pragma once
// The draw order of a world's canvases, shared by drawing and raycasts:
// sorting canvases (roots and nested ones overriding sorting) in increasing
// sort order (ties: enabled first, drawn first), each walked depth-first over
// objects active in the hierarchy. A disabled Canvas component hides its
// subtree. Each item records its clip, group alpha and draw indices; the walk
// also stores depth and culling on the graphics.
#include <optional>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class GraphicRaycaster;
class World;

struct DrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;                // the sorting canvas it draws with
    GraphicRaycaster* raycaster = nullptr;   // its nearest canvas's raycaster, if any
    std::optional<Rect> clip;                // screen pixels
    bool culled = false;                     // entirely outside the clip
    int depth = -1;                          // inside its canvas (culled: -1)
    int drawOrder = -1;                      // over the frame (culled: -1)
};

class CanvasWalk {
public:
    // Every graphic of `world` in draw order, culled ones included.
    static std::vector<DrawItem> collect(World& world);
    // The world-space axis-aligned bounds of a graphic's rectangle.
    static Rect worldBounds(const Graphic& graphic);
};

}  // namespace engine
