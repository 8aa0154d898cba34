#pragma once
// An output that plays nothing but keeps time: a voice ends once the frame
// time given to update() adds up to its clip's length; looping voices never end.
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    AudioBackendKind kind() const override { return AudioBackendKind::Silent; }
    VoiceId start(const AudioClipPtr& clip, bool loop, float volume) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override;
    bool isPlaying(VoiceId voice) const override;
    void update(double deltaSeconds) override;

    // The volume a voice plays at, or -1 when it does not play (tests).
    float volumeOf(VoiceId voice) const;
    // Volumes of the voices playing `clip`, in the order they started (tests).
    std::vector<float> volumesOf(const AudioClip& clip) const;
    std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        bool loop = false;
        bool paused = false;
        float volume = 0.0f;
        double elapsed = 0.0;
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;

    // A few voices at a time: a plain list whose capacity is reused, so that
    // starting a sound does not allocate once the list has grown.
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace engine
