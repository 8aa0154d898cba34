#pragma once
// Makes a canvas receive taps. raycastAll() finds, over every canvas with an
// enabled raycaster, the graphics under a screen point: drawn, enabled on
// active objects, raycast targets, not culled, containing the point (with
// padding) inside their clip and passing their filters; topmost first
// (higher sort order first, then higher draw index).
//
// A graphic belongs to its nearest enabled canvas (nested ones included) and
// is cast only by that canvas's raycaster: a nested canvas that should take
// taps needs a raycaster of its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastHit.h"

namespace engine {

class World;

class GraphicRaycaster : public Component {
public:
    GraphicRaycaster() { setUiRole(UiRole::Raycaster); }
    std::string typeName() const override { return "GraphicRaycaster"; }
    // Hits on this raycaster's canvas only, topmost first.
    std::vector<RaycastHit> raycast(Vector2 screenPoint) const;
};

// Hits over every canvas of `world` (the current world when null), topmost first.
std::vector<RaycastHit> raycastAll(Vector2 screenPoint, World* world = nullptr);

}  // namespace engine
