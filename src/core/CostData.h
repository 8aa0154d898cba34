#pragma once
// A resource and an amount: a price or a grant.
#include <cstdint>

#include "core/ItemType.h"
#include "engine/binding/Binding.h"

struct CostData {
    ItemType moneyType = ItemType::Strength;
    int32_t costNum = 0;

    bool operator==(const CostData&) const = default;

    static void describeFields(engine::RecordType<CostData>& t) {
        t.setName("CostData");
        t.field("moneyType", &CostData::moneyType);
        t.field("costNum", &CostData::costNum);
    }
};
