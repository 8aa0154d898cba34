#pragma once
// One clothing category (layer) of a dress panel.
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "gameplay/ItemData.h"

struct DressData {
    // Instruction of the category, also its hint text.
    std::string tipsText;
    // Atlased sprite: the category's icon.
    engine::AssetReference typeSprite;
    std::vector<ItemData> itemDataArray;

    static void describeFields(engine::RecordType<DressData>& t) {
        t.setName("DressData");
        t.field("tipsText", &DressData::tipsText);
        t.field("typeSprite", &DressData::typeSprite);
        t.field("itemDataArray", &DressData::itemDataArray);
    }
};
