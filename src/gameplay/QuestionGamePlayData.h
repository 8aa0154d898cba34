#pragma once
// Question kind: find the heart spots of each question in turn.
#include <vector>

#include "gameplay/BaseGamePlayData.h"
#include "gameplay/QuestionData.h"

struct QuestionGamePlayData : BaseGamePlayData {
    std::vector<QuestionData> questionDataArray;

    static void describeFields(engine::RecordType<QuestionGamePlayData>& t) {
        t.setName("QuestionGamePlayData");
        t.base<BaseGamePlayData>();
        t.field("questionDataArray", &QuestionGamePlayData::questionDataArray);
    }
};
