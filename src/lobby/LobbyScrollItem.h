#pragma once
// The perspective squeeze of one carousel item: beside the centre slot the
// item's content shrinks (to 66 % width and 83 % height at a neighbour slot)
// and the edge of each graphic that faces the centre is drawn shorter, so the
// row reads as a gently curved band. Recomputed only when the item moved.
#include <cfloat>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/Graphic.h"
#include "ui/ScaleModifier.h"

class LobbyScrollItem : public engine::Component {
public:
    // World x of the centre slot and of its two neighbour slots, shared by all items.
    struct LobbyScrollItemData {
        float leftWorldPosX = 0;
        float middleWorldPosX = 0;
        float rightWorldPosX = 0;
    };

    // What the squeeze gives for one world x.
    struct Squeeze {
        float leftScale = 1;
        float rightScale = 1;
        engine::Vector3 contentScale{1, 1, 1};
    };
    static Squeeze SqueezeAt(const LobbyScrollItemData& data, float worldX);

    std::shared_ptr<LobbyScrollItemData> data;
    std::vector<engine::Ref<engine::Graphic>> graphics;
    std::vector<engine::Ref<ScaleModifier>> scaleModifiers;
    engine::Ref<engine::Transform> scaleRect;
    float lastWorldPosX = -FLT_MAX;

    LobbyScrollItem() = default;
    // A copy starts unbound: Init binds it to its own object's graphics.
    LobbyScrollItem(const LobbyScrollItem& other) : engine::Component(other) {}

    std::string typeName() const override { return "LobbyScrollItem"; }

    // Takes every graphic under the item (inactive ones too), gives each a
    // ScaleModifier and takes the item's first child as the part that shrinks.
    void Init(std::shared_ptr<LobbyScrollItemData> sharedData);
    void lateUpdate() override;
    // Applies the squeeze for the item's current world x (when it moved).
    void Refresh();
};
