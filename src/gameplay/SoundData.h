#pragma once
// One speech bubble of a dress panel's speech phase.
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"

struct SoundData {
    std::string speakStr;
    // Audio clip; may be empty (the bubble then shows without voice).
    engine::AssetReference speakClip;

    static void describeFields(engine::RecordType<SoundData>& t) {
        t.setName("SoundData");
        t.field("speakStr", &SoundData::speakStr);
        t.field("speakClip", &SoundData::speakClip);
    }
};
