#pragma once
// One audio source of the game's sound host: a component that owns a channel
// of the running application's audio system. The channel is made on first
// use; without a running application (a bare World) there is no channel and
// the source plays nothing. Registered by type name as "AudioSource".
#include <memory>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {
class Application;
}

class AudioSource : public engine::Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    // The channel of this source; nullptr when no application runs.
    engine::AudioChannel* channel();

    // Plays `clip` once at volumeScale, overlapping whatever plays.
    void PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale);
    // Puts `clip` on the source and loops it at `volume`, rising over
    // `fadeSeconds`. The music played before is replaced.
    void PlayMusic(const engine::AudioClipPtr& clip, float volume, double fadeSeconds);
    // Stops the looping music (one-shots keep playing).
    void StopMusic();
    // Stops everything the source plays.
    void Stop();

    // The looping music clip, or nullptr when none plays.
    engine::AudioClipPtr PlayingMusic() const;

    void onDestroy() override;

private:
    engine::Application* app_ = nullptr;
    engine::AudioChannel* channel_ = nullptr;
};
