#pragma once
// The pre-game stage of a level: chapter number, intro pages and music.
#include <cstdint>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "gameplay/PreGameInfoData.h"

struct PreGameData {
    int32_t chapterIndex = 0;
    std::vector<PreGameInfoData> levelInfoDataArray;
    // Audio clip.
    engine::AssetReference bgm;

    static void describeFields(engine::RecordType<PreGameData>& t) {
        t.setName("PreGameData");
        t.field("chapterIndex", &PreGameData::chapterIndex);
        t.field("levelInfoDataArray", &PreGameData::levelInfoDataArray);
        t.field("bgm", &PreGameData::bgm);
    }
};
