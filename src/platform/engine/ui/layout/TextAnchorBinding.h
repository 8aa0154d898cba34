#pragma once
// Names of the nine TextAnchor values for documents ("UpperLeft" ...
// "LowerRight"). The one binding of this enum: include it rather than
// specialising EnumBinding<TextAnchor> again.
#include "engine/binding/EnumBinding.h"
#include "engine/text/TextLayout.h"

template <>
struct engine::EnumBinding<engine::TextAnchor> {
    static constexpr engine::EnumEntry<engine::TextAnchor> entries[] = {
        {"UpperLeft", engine::TextAnchor::UpperLeft},     {"UpperCenter", engine::TextAnchor::UpperCenter},
        {"UpperRight", engine::TextAnchor::UpperRight},   {"MiddleLeft", engine::TextAnchor::MiddleLeft},
        {"MiddleCenter", engine::TextAnchor::MiddleCenter}, {"MiddleRight", engine::TextAnchor::MiddleRight},
        {"LowerLeft", engine::TextAnchor::LowerLeft},     {"LowerCenter", engine::TextAnchor::LowerCenter},
        {"LowerRight", engine::TextAnchor::LowerRight},
    };
};
