#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Calls f(group) for every enabled group on the walk from `object` upwards;
// f returns false to stop early.
template <class F>
void walkGroups(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (Component* c : o->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c);
            if (!g || !g->enabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::setAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

float CanvasGroup::effectiveAlpha(const GameObject& object) {
    float alpha = 1;
    walkGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::groupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    walkGroups(object, [&](const CanvasGroup& g) {
        if (!g.interactable()) allowed = false;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::groupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    walkGroups(object, [&](const CanvasGroup& g) {
        if (!g.blocksRaycasts()) blocks = false;
        return blocks;
    });
    return blocks;
}

}  // namespace engine
