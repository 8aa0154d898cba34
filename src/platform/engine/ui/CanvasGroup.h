#pragma once
// Group opacity: alpha, interactable and blocksRaycasts for everything below.
// The walk for a graphic or control starts at its own object and goes up the
// ancestors over enabled groups, stopping at (and including) the first one
// with ignoreParentGroups on. Disabled groups are skipped.
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {

class CanvasGroup : public Component, public RaycastFilter {
public:
    std::string typeName() const override { return "CanvasGroup"; }

    float alpha() const { return alpha_; }
    void setAlpha(float a);  // clamped to [0, 1]
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Refuses every point while blocksRaycasts is off.
    bool isRaycastLocationValid(Vector2) const override { return blocksRaycasts_; }
    bool filtersOnlyWhenEnabled() const override { return true; }

    // Product of the alphas of the groups on the walk from `object`.
    static float effectiveAlpha(const GameObject& object);
    // False when a group on the walk has interactable off (a Selectable is
    // interactable when its own flag is on and this is true).
    static bool groupsAllowInteraction(const GameObject& object);
    // False when a group on the walk has blocksRaycasts off.
    static bool groupsBlockRaycasts(const GameObject& object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
