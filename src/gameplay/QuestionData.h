#pragma once
// One question of a question panel.
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"

struct QuestionData {
    std::string question;
    // Spot layout (a template): its root carries a QuestionItem and has one
    // button per heart spot as direct children.
    engine::AssetReference questionPosition;

    static void describeFields(engine::RecordType<QuestionData>& t) {
        t.setName("QuestionData");
        t.field("question", &QuestionData::question);
        t.field("questionPosition", &QuestionData::questionPosition);
    }
};
