/*
 * Holds interface settings under one fixed address and lists them for the binding, with three
 * required values and one optional size.
 */
#pragma once
// UI configuration record ("Assets/AutoBundles/Config/GlobalSetting/UIGlobalSetting.asset").
#include <cstdint>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

struct UIGlobalSetting {
    static constexpr const char* Address = "Assets/AutoBundles/Config/GlobalSetting/UIGlobalSetting.asset";

    engine::Color bgColor;
    std::vector<std::string> rewardNotificationRandomContentArray;
    // Being 64 bits wide, it can hold numbers above 2147483647, the int32_t limit.
    int64_t qqGroup = 0;
    engine::Vector2Int chapterSize{1064, 1064};

    static void describeFields(engine::RecordType<UIGlobalSetting>& t) {
        t.setName("UIGlobalSetting");
        t.required("bgColor", &UIGlobalSetting::bgColor);
        t.required("rewardNotificationRandomContentArray", &UIGlobalSetting::rewardNotificationRandomContentArray);
        t.required("qqGroup", &UIGlobalSetting::qqGroup);
        // Registered with field, not required, so an asset without it keeps the 1064 by 1064
        // initializer.
        t.field("chapterSize", &UIGlobalSetting::chapterSize);
    }
};
