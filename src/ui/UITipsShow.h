#pragma once
// A speech or tip bubble placed next to a world position and kept mostly
// inside the canvas: a bubble sticking out is moved inward by half the
// overhang (it is centred on the part of its rectangle inside the area).
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

class UITipsShow : public engine::Component {
public:
    engine::Vector2 worldPositionOffset{0, 0};
    // Margins in world units: x left, y bottom, z right, w top.
    engine::Vector4 insideCanvasWorldRect{0, 0, 0, 0};
    engine::Rect canvasWorldRect;
    engine::Vector2 worldSize{0, 0};
    engine::Ref<engine::RectTransform> rectTransform;

    void awake() override;
    void SetWorldPosition(engine::Vector3 worldPos);

    static void describeFields(engine::RecordType<UITipsShow>& t) {
        t.setName("UITipsShow");
        t.field("worldPositionOffset", &UITipsShow::worldPositionOffset);
        t.field("insideCanvasWorldRect", &UITipsShow::insideCanvasWorldRect);
    }
};
