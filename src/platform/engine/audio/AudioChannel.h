#pragma once
// One audio source: a main clip (music when looping) with fades, pause and a
// play position, plus any number of overlapping one-shots. Volume and mute
// apply to everything the channel plays, on top of the system's master values.
// Channels belong to an AudioSystem and are advanced by its update().
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSystem;

struct OneShotState {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    double elapsed = 0.0;  // seconds played so far
};

class AudioChannel {
public:
    AudioChannel(AudioSystem& system, std::string name);
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    const std::string& name() const { return name_; }

    // The main clip. Changing it stops the one playing.
    void setClip(AudioClipPtr clip);
    const AudioClipPtr& clip() const { return clip_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    // Plays the main clip from its start, rising from silence to full over
    // `fadeInSeconds` (0: at once). Restarts it when it already plays.
    void play(double fadeInSeconds = 0.0);
    // setClip + setLoop(true) + play(fadeInSeconds).
    void playLooping(AudioClipPtr clip, double fadeInSeconds = 0.0);
    // Stops the one-shots at once and the main clip after fading it out over
    // `fadeOutSeconds` (0: at once).
    void stop(double fadeOutSeconds = 0.0);
    // Pause and resume the main clip; its position holds while paused.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    void setVolume(float volume);
    float volume() const { return volume_; }
    void setMute(bool mute);
    bool isMuted() const { return mute_; }

    // The main clip or a one-shot plays (a paused main clip counts).
    bool isPlaying() const;
    bool isClipPlaying() const { return mainVoice_ != 0; }
    bool isFadingOut() const { return mainVoice_ != 0 && fadeRate_ < 0.0; }
    // Position in the main clip in seconds (wraps when looping; 0 when stopped).
    double time() const;
    // The fade factor of the main clip, 0 to 1.
    float fadeLevel() const { return fadeLevel_; }
    // The volume the main clip is output at now: volume × fade × mutes × master.
    float outputVolume() const;

    // Plays `clip` once at volume() × volumeScale, alongside whatever plays.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    void stopOneShots();
    std::vector<OneShotState> oneShots() const;
    std::size_t oneShotCount() const { return oneShots_.size(); }

    // Advances fades, positions and endings; called by AudioSystem::update.
    void update(double deltaSeconds);
    // Re-applies volumes after a master change.
    void applyVolumes();
    // Holds or releases every voice of the channel (the whole system pausing).
    void applySystemPause();

private:
    struct OneShot {
        VoiceId voice;
        OneShotState state;
    };

    float gain() const;  // volume × mutes × master
    float oneShotVolume(float scale) const;
    void stopMain();

    AudioSystem& system_;
    AudioBackend& backend_;
    std::string name_;

    AudioClipPtr clip_;
    bool loop_ = false;
    VoiceId mainVoice_ = 0;
    bool paused_ = false;
    double position_ = 0.0;  // seconds played of the main clip, not wrapped
    float fadeLevel_ = 1.0f;
    double fadeRate_ = 0.0;  // fade level change per second; < 0 ends in a stop

    float volume_ = 1.0f;
    bool mute_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
