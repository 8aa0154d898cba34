#pragma once
// What the audio system needs from an output: start a clip as a voice, change
// its volume, pause, stop, and tell whether it still plays. A voice that has
// ended or was stopped reads as not playing forever after.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioBackendKind { Sdl, Silent };

const char* audioBackendName(AudioBackendKind kind);

using VoiceId = std::uint64_t;  // 0 is "no voice"

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual AudioBackendKind kind() const = 0;
    // Returns 0 when the voice could not start (logged).
    virtual VoiceId start(const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Called once a frame with the unscaled frame time, before the channels look.
    virtual void update(double deltaSeconds) = 0;
};

}  // namespace engine
