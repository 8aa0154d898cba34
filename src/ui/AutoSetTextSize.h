#pragma once
// A text box that takes its text's preferred size (within limits) and resizes
// the frames around it (bubbles, backgrounds) so that each keeps the margin
// it had around the text when the component was created.
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector.h"
#include "engine/prefab/ObjectReference.h"
#include "engine/ui/Text.h"
#include "ui/ReferenceSetMode.h"

class AutoSetTextSize : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::RectTransform> textRect;
    bool isExtenWidthFirst = true;
    float maxWidth = 0;
    float maxHeight = 0;
    std::vector<engine::Ref<engine::RectTransform>> referenceRectArray;
    std::vector<ReferenceSetMode> referenceSetModeArray;
    std::vector<engine::Vector2> referenceMinSize;
    engine::Vector2 firstTextSizeDelta;
    std::vector<engine::Vector2> offsetSizeDeltaArray;
    bool setPreferredSizeAwake = true;

    void awake() override;

    // Fits the text box to its text; with isSetReferenceRectTransform the
    // frames follow.
    void AutoSet(bool isSetReferenceRectTransform);

    // The size `referenceRect` takes for the text's current size. Throws
    // std::invalid_argument for a frame not in referenceRectArray or a mode
    // outside the three.
    engine::Vector2 CalculateRenferenceSize(const engine::RectTransform& referenceRect, engine::Vector2 minSize,
                                            ReferenceSetMode mode) const;

    void visitRefs(engine::RefVisitor& visitor) override {
        visitor(text);
        visitor(textRect);
        visitor(referenceRectArray);
    }

    static void describeFields(engine::RecordType<AutoSetTextSize>& t) {
        t.setName("AutoSetTextSize");
        t.field("isExtenWidthFirst", &AutoSetTextSize::isExtenWidthFirst);
        t.field("maxWidth", &AutoSetTextSize::maxWidth);
        t.field("maxHeight", &AutoSetTextSize::maxHeight);
        t.field("referenceRectArray", &AutoSetTextSize::referenceRectArray);
        t.field("referenceSetModeArray", &AutoSetTextSize::referenceSetModeArray);
        t.field("referenceMinSize", &AutoSetTextSize::referenceMinSize);
        t.field("setPreferredSizeAwake", &AutoSetTextSize::setPreferredSizeAwake);
    }
};
