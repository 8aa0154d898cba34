#pragma once
// Sound files in the asset catalogue: ".wav", ".ogg" and ".mp3" load as
// engine::AudioClip, decoded for the open audio system (a load fails when none
// is open or the bytes are not a sound).
#include "engine/assets/AssetCatalogue.h"

class AudioClipAssetLoader {
public:
    AudioClipAssetLoader() = delete;

    // Registers the loader with `catalogue`; again is harmless.
    static void Register(engine::AssetCatalogue& catalogue);
};
