/*
 * Maps voice ids to mixer channels and keeps each playing clip alive through a shared pointer.
 * Starting a voice picks an idle channel, or grows the pool, and records the pairing in two
 * tables: voice to channel and clip, and channel to voice. Both must change together. Voices that
 * end by themselves are removed on the next update, or earlier if their channel is reused.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Scales 0..1 to the mixer's 0..128, so 0.5 becomes 64.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Passing -1 only asks for the channel count. An owner of 0 means no voice, which is why ids start
// at 1.
SdlAudioBackend::SdlAudioBackend() { owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(-1)), 0); }

SdlAudioBackend::~SdlAudioBackend() {
    // Halting comes first, because clearing the voices may free samples the mixer would still be
    // reading.
    Mix_HaltChannel(-1);
    voices_.clear();
}

// Takes the first idle channel. If all are busy the pool doubles up to the limit: with 16 busy it
// grows to 32 and returns 16, the first new index. At the limit it returns -1.
int SdlAudioBackend::freeMixChannel() {
    int count = Mix_AllocateChannels(-1);
    for (int c = 0; c < count; ++c) {
        if (Mix_Playing(c) == 0) {
            return c;
        }
    }
    if (count >= kMaxMixChannels) {
        return -1;
    }
    const int grown = std::min(kMaxMixChannels, std::max(1, count) * 2);
    Mix_AllocateChannels(grown);
    owner_.resize(static_cast<std::size_t>(grown), 0);
    return count;
}

// Returns 0 when nothing was started; the other methods find no voice under that id and ignore it.
VoiceId SdlAudioBackend::start(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) {
        return 0;
    }
    const int channel = freeMixChannel();
    if (channel < 0) {
        Log::warning("AUDIO_VOICE_DROPPED no free mixer channel for " + clip->name());
        return 0;
    }
    // Volume first, so the first samples already play at it.
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, clip->chunk(), loop ? -1 : 0) < 0) {
        Log::warning("AUDIO_VOICE_FAILED " + clip->name() + ": " + Mix_GetError());
        return 0;
    }
    const VoiceId id = nextId_++;
    // The channel's earlier voice may have finished without update() having removed it yet. Left
    // in place, its old id would still point at this channel, and stopping it would cut off the
    // new sound.
    if (const VoiceId previous = owner_[static_cast<std::size_t>(channel)]; previous != 0) {
        voices_.erase(previous);
    }
    owner_[static_cast<std::size_t>(channel)] = id;
    voices_.emplace(id, Voice{channel, clip});
    return id;
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Mix_Volume(it->second.mixChannel, mixVolume(volume));
    }
}

void SdlAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        if (paused) {
            Mix_Pause(it->second.mixChannel);
        } else {
            Mix_Resume(it->second.mixChannel);
        }
    }
}

void SdlAudioBackend::stop(VoiceId voice) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        Mix_HaltChannel(it->second.mixChannel);
        // Clearing the owner keeps both tables in step, so the channel no longer names a removed
        // voice.
        owner_[static_cast<std::size_t>(it->second.mixChannel)] = 0;
        voices_.erase(it);
    }
}

bool SdlAudioBackend::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    // Paused channels count as playing for Mix_Playing.
    return it != voices_.end() && Mix_Playing(it->second.mixChannel) != 0;
}

void SdlAudioBackend::update(double) {
    // Forget voices the mixer has finished, releasing their clips.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (Mix_Playing(it->second.mixChannel) == 0) {
            owner_[static_cast<std::size_t>(it->second.mixChannel)] = 0;
            // Erasing yields the next iterator, which keeps the walk valid while entries
            // disappear.
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
