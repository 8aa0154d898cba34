// The event system's default hit test: the UI graphics raycast over every
// canvas of the event system's world.
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

std::vector<GameObject*> graphicRaycastObjects(Vector2 screenPoint) {
    std::vector<GameObject*> out;
    for (const RaycastHit& hit : raycastAll(screenPoint)) out.push_back(hit.gameObject);
    return out;
}

}  // namespace engine
