#pragma once
// One intro page of a level's pre-game scene.
#include <string>

#include "engine/binding/Binding.h"

struct PreGameInfoData {
    std::string title;
    // Typed out on the page.
    std::string content;

    static void describeFields(engine::RecordType<PreGameInfoData>& t) {
        t.setName("PreGameInfoData");
        t.field("title", &PreGameInfoData::title);
        t.field("content", &PreGameInfoData::content);
    }
};
