#pragma once
// The in-game stage of a level: its gameplay records in play order and the
// two music channels.
#include <memory>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "gameplay/BaseGamePlayData.h"

struct InGameData {
    // Each element one of the four kinds (never null after reading).
    std::vector<std::shared_ptr<BaseGamePlayData>> baseGamePlayDataArray;
    // Audio clips of the first and second music channel.
    engine::AssetReference bgm;
    engine::AssetReference bgm2;

    static void describeFields(engine::RecordType<InGameData>& t);
};
