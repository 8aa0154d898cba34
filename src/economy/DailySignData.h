#pragma once
// The sign-in calendar's configuration record
// ("Assets/AutoBundles/Config/DailySign/DailySignData.asset"). Its rewards are
// replaced by ResourceEconomyPolicy::ApplyDailySignData before use; slots of
// dataArray may be empty (null in the asset).
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ItemType.h"
#include "engine/binding/Binding.h"

struct DailySignData {
    static constexpr const char* Address = "Assets/AutoBundles/Config/DailySign/DailySignData.asset";

    // One step of the calendar: a resource and how much of it.
    struct Data {
        ItemType itemType = ItemType::Strength;
        int32_t num = 0;

        bool operator==(const Data&) const = default;

        static void describeFields(engine::RecordType<Data>& t) {
            t.setName("DailySignData.Data");
            t.field("itemType", &Data::itemType);
            t.field("num", &Data::num);
        }
    };

    std::vector<std::shared_ptr<Data>> dataArray;

    static void describeFields(engine::RecordType<DailySignData>& t) {
        t.setName("DailySignData");
        t.field("dataArray", &DailySignData::dataArray);
    }
};
