#pragma once
// Dress kind: dress the character one category at a time, keep the outfit
// in an album, then tap the speech spots.
#include <cstdint>
#include <vector>

#include "gameplay/BaseGamePlayData.h"
#include "gameplay/DressData.h"
#include "gameplay/SoundData.h"

struct DressGamePlayData : BaseGamePlayData {
    // Index = category (layer) index.
    std::vector<DressData> dressDataArray;
    // Slot layout (a template): child i of its root is the slot of category i.
    engine::AssetReference positionAsset;
    int32_t albumIndex = 0;
    // Index = spot index in soundPositionAsset.
    std::vector<SoundData> soundDataArray;
    // Spot layout of the speech phase, shaped like QuestionData.questionPosition.
    engine::AssetReference soundPositionAsset;

    static void describeFields(engine::RecordType<DressGamePlayData>& t) {
        t.setName("DressGamePlayData");
        t.base<BaseGamePlayData>();
        t.field("dressDataArray", &DressGamePlayData::dressDataArray);
        t.field("positionAsset", &DressGamePlayData::positionAsset);
        t.field("albumIndex", &DressGamePlayData::albumIndex);
        t.field("soundDataArray", &DressGamePlayData::soundDataArray);
        t.field("soundPositionAsset", &DressGamePlayData::soundPositionAsset);
    }
};
