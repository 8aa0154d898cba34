#pragma once
// One clothing item of a dress category.
#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"

struct ItemData {
    // Atlased sprite: {"address": atlas picture, "subAsset": frame name}.
    engine::AssetReference itemSprite;

    static void describeFields(engine::RecordType<ItemData>& t) {
        t.setName("ItemData");
        t.field("itemSprite", &ItemData::itemSprite);
    }
};
