#include "engine/audio/SilentAudioBackend.h"

namespace engine {
namespace {
// Frame times are summed in floating point; a voice whose time is within this
// of its length has ended.
constexpr double kEndTolerance = 1e-9;
}  // namespace

VoiceId SilentAudioBackend::start(const AudioClipPtr& clip, bool loop, float volume) {
    if (!clip) {
        return 0;
    }
    const VoiceId id = nextId_++;
    voices_.emplace(id, Voice{clip, loop, false, volume, 0.0});
    return id;
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.volume = volume;
    }
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) {
        it->second.paused = paused;
    }
}

void SilentAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

bool SilentAudioBackend::isPlaying(VoiceId voice) const { return voices_.count(voice) != 0; }

void SilentAudioBackend::update(double deltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) {
            v.elapsed += deltaSeconds;
        }
        if (!v.loop && v.elapsed + kEndTolerance >= v.clip->length()) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

float SilentAudioBackend::volumeOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.0f : it->second.volume;
}

std::vector<float> SilentAudioBackend::volumesOf(const AudioClip& clip) const {
    std::vector<float> out;
    for (const auto& [id, v] : voices_) {
        if (v.clip.get() == &clip) {
            out.push_back(v.volume);
        }
    }
    return out;
}

}  // namespace engine
