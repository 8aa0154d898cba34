#pragma once
// The end-game stage of a level. strengthNum and iqNum are authored only;
// the end-game screen neither shows nor grants them.
#include <cstdint>
#include <string>

#include "engine/binding/Binding.h"

struct EndGameData {
    int32_t strengthNum = 0;
    int32_t iqNum = 0;
    std::string text;
    std::string text2;

    static void describeFields(engine::RecordType<EndGameData>& t) {
        t.setName("EndGameData");
        t.field("strengthNum", &EndGameData::strengthNum);
        t.field("iqNum", &EndGameData::iqNum);
        t.field("text", &EndGameData::text);
        t.field("text2", &EndGameData::text2);
    }
};
