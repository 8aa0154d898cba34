#pragma once
// The one-line button click: the sound configuration's btnSound on the
// interface channel at full volume.
#include <optional>

#include "engine/assets/AssetReference.h"

class AudioSourceManagerEasy {
public:
    AudioSourceManagerEasy() = delete;

    // Taken from SceneManager's sound configuration on first use (again on a
    // later use while no configuration was there yet); holds the clip's load.
    static inline std::optional<engine::AssetReference> commonBtnAudioClipAssetReference;

    static void PlayUISound_BtnClick();

    // Releases the held clip and forgets the reference (tests; a fresh start).
    static void Reset();
};
