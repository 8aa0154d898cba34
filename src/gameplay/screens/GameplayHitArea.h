#pragma once
// Makes a small target forgiving: its graphic accepts taps over an area 1.5
// times its own (the raycast padding grows each side), but a tap in the
// enlarged margin that falls on another visible target of the same group
// is left to that target. Groups are keyed by a transform (a spot layout's
// root, a list's content).
#include <map>
#include <memory>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"

class GameplayHitArea : public engine::Component, public engine::RaycastFilter {
public:
    static constexpr float AreaMultiplier = 1.5f;
    // (sqrt(1.5) - 1) / 2 in float: the share of the width (height) added on each side.
    static const float EdgeExpansion;

    using Members = std::vector<GameplayHitArea*>;
    // The registered members of each group.
    static std::map<const engine::Transform*, std::shared_ptr<Members>> Groups;

    engine::Ref<engine::Graphic> graphic;
    engine::Ref<engine::RectTransform> targetRect;
    // (left, bottom, right, top) before the enlargement.
    engine::Vector4 originalPadding;
    engine::Ref<engine::Transform> scope;
    std::shared_ptr<Members> peers;
    bool initialized = false;

    GameplayHitArea() = default;
    // A copy is a fresh, unapplied behaviour.
    GameplayHitArea(const GameplayHitArea& other) : engine::Component(other) {}

    // Makes `target` a forgiving hit area in `group`; nothing when either is missing.
    static GameplayHitArea* Apply(engine::Graphic* target, engine::Transform* group);

    bool isRaycastLocationValid(engine::Vector2 screenPoint) const override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const { return isRaycastLocationValid(screenPoint); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void lateUpdate() override;
    void visitRefs(engine::RefVisitor& visitor) override;

    bool IsRegistered() const { return peers != nullptr; }
    // The point lies in the target's own area (its rectangle with originalPadding).
    bool ContainsInOwnArea(engine::Vector2 screenPoint) const;

    static void describeFields(engine::RecordType<GameplayHitArea>& t) { t.setName("GameplayHitArea"); }

private:
    void RefreshPadding();
    void Register();
    void Unregister();
    engine::Vector2 lastSize_;
};
