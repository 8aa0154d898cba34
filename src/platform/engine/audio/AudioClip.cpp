/*
 * Turns sound files into shared clips whose length is known up front. A file is read whole into
 * memory and handed to the byte loader, which checks the global state: with the mixer open,
 * SDL_mixer decodes the samples, and otherwise, with an audio system open, the headers alone give
 * rate and frame count. Failures on the way surface as AudioError, so a returned clip has at least
 * one frame.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/AudioHeaders.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerDevice.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::string name, std::span<const std::uint8_t> bytes) {
    const std::string what = "cannot decode audio clip '" + name + "': ";
    if (!MixerDevice::isOpen()) {
        if (AudioSystem::isOpen()) return fromHeaders(std::move(name), bytes);
        throw AudioError(what + "no audio system is open");
    }
    if (bytes.empty()) {
        throw AudioError(what + "no data");
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        throw AudioError(what + "too large");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        throw AudioError(what + SDL_GetError());
    }
    // The 1 makes the mixer close rw itself, on failure too, so no path here has to free it.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        throw AudioError(what + Mix_GetError());
    }
    // The constructor owns the chunk from here on.
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), chunk));
    // Fewer bytes than one frame round down to zero, for example 3 bytes with 4-byte frames.
    // Throwing destroys the clip, which frees the chunk.
    if (clip->frames_ == 0) {
        throw AudioError(what + "no samples");
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromHeaders(std::string name, std::span<const std::uint8_t> bytes) {
    std::string error;
    const std::optional<AudioHeaderInfo> info = readAudioHeaders(bytes, error);
    if (!info) throw AudioError("cannot decode audio clip '" + name + "': " + error);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), info->sampleRate, info->frames));
}

std::shared_ptr<AudioClip> AudioClip::fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw AudioError("cannot read audio file '" + path + "'");
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw AudioError("cannot read audio file '" + path + "'");
    }
    // The vector only has to live through this call, because the stream over it is closed before
    // fromBytes returns.
    return fromBytes(std::filesystem::path(path).stem().string(), bytes);
}

// Relies on the chunk already being in the device format. At 44100 Hz, stereo, 16 bit, 176400
// bytes give 176400 / 4 = 44100 frames and 1.0 second.
AudioClip::AudioClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {
    const MixerFormat format = MixerDevice::format();
    const int frameBytes = format.channels * format.bytesPerSample;
    frequency_ = format.frequency;
    if (frameBytes > 0 && format.frequency > 0) {
        frames_ = chunk_->alen / static_cast<std::size_t>(frameBytes);
        length_ = static_cast<double>(chunk_->alen) / format.bytesPerSecond();
    }
}

// The division needs a frequency above zero; readAudioHeaders rejects files whose rate is not
// positive.
AudioClip::AudioClip(std::string name, int frequency, std::size_t frames)
    : name_(std::move(name)), chunk_(nullptr), frames_(frames), frequency_(frequency),
      length_(static_cast<double>(frames) / frequency) {}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace engine
