#pragma once
// One speech of a story panel: a speaker and the lines shown one per tap.
#include <string>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"

struct SpeakData {
    std::string nameText;
    std::vector<std::string> speakTextArray;
    // Voice of line i at index i; lines past the end have no voice.
    std::vector<engine::AssetReference> audioClipAssetReferenceArray;

    static void describeFields(engine::RecordType<SpeakData>& t) {
        t.setName("SpeakData");
        t.field("nameText", &SpeakData::nameText);
        t.field("speakTextArray", &SpeakData::speakTextArray);
        t.field("audioClipAssetReferenceArray", &SpeakData::audioClipAssetReferenceArray);
    }
};
