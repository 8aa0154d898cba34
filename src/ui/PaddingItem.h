#pragma once
// A full-screen panel kept inside the safe area: its rectangle (stretched
// over its parent) gets the offsets of PaddingManager.
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"

class PaddingItem : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectTransform;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void visitRefs(engine::RefVisitor& visitor) override;

    static void describeFields(engine::RecordType<PaddingItem>& t) { t.setName("PaddingItem"); }
};
