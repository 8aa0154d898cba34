/*
 * Adds an ordered list of speeches to the common gameplay data and registers the base fields ahead
 * of its own for binding.
 */
#pragma once
// Story kind: a voiced dialogue.
#include <vector>

#include "gameplay/BaseGamePlayData.h"
#include "gameplay/SpeakData.h"

struct StroyGamePlayData : BaseGamePlayData {
    std::vector<SpeakData> speakDataArray;

    static void describeFields(engine::RecordType<StroyGamePlayData>& t) {
        t.setName("StroyGamePlayData");
        t.base<BaseGamePlayData>();
        t.field("speakDataArray", &StroyGamePlayData::speakDataArray);
    }
};
