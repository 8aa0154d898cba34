/*
 * Teaches a catalogue to turn the raw bytes of a sound asset into a named AudioClip.
 */
#include "ui/AudioClipAssetLoader.h"

#include <filesystem>
#include <span>

#include "engine/audio/AudioClip.h"

void AudioClipAssetLoader::Register(engine::AssetCatalogue& catalogue) {
    catalogue.registerLoader<engine::AudioClip>(
        [](const engine::AssetSource& source) {
            // Named like AudioClip::fromFile: the file name without extension.
            std::string name = source.file.empty() ? source.address : source.file.stem().string();
            // A file sounds/tap.wav gives the clip name "tap". The span is a view into source, not
            // a copy.
            return engine::AudioClip::fromBytes(std::move(name), std::span<const std::uint8_t>(source.bytes));
        },
        {".wav", ".ogg", ".mp3"});
}
