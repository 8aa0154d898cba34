#pragma once
// Plays through SDL_mixer: every voice gets a mixer channel of its own, so
// sounds started together overlap. Whether a voice still plays is asked of
// the mixer (Mix_Playing). Needs MixerDevice to be open.
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;

    AudioBackendKind kind() const override { return AudioBackendKind::Sdl; }
    VoiceId start(const AudioClipPtr& clip, bool loop, float volume) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void update(double deltaSeconds) override;

    // Upper bound of mixer channels (voices playing at once).
    static constexpr int kMaxMixChannels = 256;

private:
    struct Voice {
        int mixChannel;
        AudioClipPtr clip;  // keeps the samples alive while the mixer reads them
    };

    int freeMixChannel();

    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // per mixer channel: the voice started on it last
    VoiceId nextId_ = 1;
};

}  // namespace engine
