#pragma once
// Gives the image on its object the configured background colour
// (bgColor of UIGlobalSetting) when created.
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"

class BgColorSet : public engine::Component {
public:
    void awake() override;

    static void describeFields(engine::RecordType<BgColorSet>& t) { t.setName("BgColorSet"); }
};
