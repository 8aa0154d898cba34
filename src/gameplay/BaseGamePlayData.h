#pragma once
// Base of the four gameplay kinds (question, story, dress, puzzle). Stored
// polymorphically: each element of InGameData.baseGamePlayDataArray names its
// kind in the field "kind". A panel tests a record with
// std::dynamic_pointer_cast<ItsKind>(record), which also accepts kinds
// derived from its own.
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"

struct BaseGamePlayData {
    std::string titleText;
    std::string contentText;
    // Texture shown behind the panel; for a puzzle also the atlas of its
    // nine tiles (sub-pictures ending in "_1" to "_9").
    engine::AssetReference chapterImage;

    virtual ~BaseGamePlayData() = 0;

    static void describeFields(engine::RecordType<BaseGamePlayData>& t);
};

inline BaseGamePlayData::~BaseGamePlayData() = default;
