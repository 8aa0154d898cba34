/*
 * Plays one main voice and a set of overlapping one-shots on the backend, keeping the position and
 * fade itself. Volumes sent to the backend start from gain(), which combines mutes, channel volume
 * and master volume. stopMain() clears the voice together with its pause, position and fade;
 * restarting, changing the clip, reaching the end and completing a fade-out all go through it.
 * update() has to be called regularly, as it advances fades and notices voices that have ended.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioChannel::AudioChannel(AudioSystem& system, std::string name)
    : system_(system), backend_(system.backend()), name_(std::move(name)) {}

// Stops every voice the channel started, so the backend must still exist at this point.
AudioChannel::~AudioChannel() {
    stopOneShots();
    stopMain();
}

void AudioChannel::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves the playing voice undisturbed.
    if (clip == clip_) {
        return;
    }
    stopMain();
    clip_ = std::move(clip);
}

void AudioChannel::play(double fadeInSeconds) {
    // The old voice must be stopped before mainVoice_ is overwritten, or nothing could stop it
    // later.
    stopMain();
    if (!clip_) {
        return;
    }
    if (fadeInSeconds > 0.0) {
        fadeLevel_ = 0.0f;
        // Level change per second: a 2 second fade gives 0.5, so a frame of 0.1 seconds adds 0.05.
        fadeRate_ = 1.0 / fadeInSeconds;
    } else {
        fadeLevel_ = 1.0f;
        fadeRate_ = 0.0;
    }
    mainVoice_ = backend_.start(clip_, loop_, gain() * fadeLevel_);
    if (mainVoice_ != 0 && system_.isPaused()) {
        backend_.setPaused(mainVoice_, true);
    }
}

void AudioChannel::playLooping(AudioClipPtr clip, double fadeInSeconds) {
    setClip(std::move(clip));
    loop_ = true;
    play(fadeInSeconds);
}

void AudioChannel::stop(double fadeOutSeconds) {
    stopOneShots();
    if (mainVoice_ == 0) {
        return;
    }
    // From level 0.5, a 2 second fade-out has rate -0.5 and reaches silence after 1 second. The
    // voice keeps playing until update() sees the level reach zero.
    if (fadeOutSeconds > 0.0 && fadeLevel_ > 0.0f) {
        // Falls from the current level at the rate of a full fade of that length.
        fadeRate_ = -1.0 / fadeOutSeconds;
    } else {
        stopMain();
    }
}

void AudioChannel::pause() {
    if (mainVoice_ != 0 && !paused_) {
        paused_ = true;
        backend_.setPaused(mainVoice_, true);
    }
}

void AudioChannel::resume() {
    if (paused_) {
        paused_ = false;
        // Lifts only the channel's own pause; the voice stays held while the whole system is
        // paused.
        backend_.setPaused(mainVoice_, system_.isPaused());
    }
}

void AudioChannel::applySystemPause() {
    const bool held = system_.isPaused();
    if (mainVoice_ != 0) {
        backend_.setPaused(mainVoice_, held || paused_);
    }
    for (const OneShot& shot : oneShots_) {
        backend_.setPaused(shot.voice, held);
    }
}

void AudioChannel::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void AudioChannel::setMute(bool mute) {
    mute_ = mute;
    applyVolumes();
}

bool AudioChannel::isPlaying() const { return mainVoice_ != 0 || !oneShots_.empty(); }

double AudioChannel::time() const {
    if (mainVoice_ == 0 || !clip_) {
        return 0.0;
    }
    if (loop_) {
        // position_ is not wrapped: 25 seconds into a 10 second loop reads as 5.
        return std::fmod(position_, clip_->length());
    }
    // Frame times can carry the position past the end before the backend reports the voice as
    // finished.
    return std::min(position_, clip_->length());
}

float AudioChannel::outputVolume() const { return mainVoice_ == 0 ? 0.0f : gain() * fadeLevel_; }

void AudioChannel::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        return;
    }
    const float scale = std::max(0.0f, volumeScale);
    const VoiceId voice = backend_.start(clip, false, oneShotVolume(scale));
    // A voice that failed to start is not recorded.
    if (voice != 0) {
        if (system_.isPaused()) {
            backend_.setPaused(voice, true);
        }
        oneShots_.push_back(OneShot{voice, OneShotState{std::move(clip), scale, 0.0}});
    }
}

void AudioChannel::stopOneShots() {
    for (const OneShot& shot : oneShots_) {
        backend_.stop(shot.voice);
    }
    oneShots_.clear();
}

std::vector<OneShotState> AudioChannel::oneShots() const {
    std::vector<OneShotState> states;
    states.reserve(oneShots_.size());
    for (const OneShot& shot : oneShots_) {
        states.push_back(shot.state);
    }
    return states;
}

void AudioChannel::update(double deltaSeconds) {
    std::erase_if(oneShots_, [&](OneShot& shot) {
        shot.state.elapsed += deltaSeconds;
        return !backend_.isPlaying(shot.voice);
    });

    if (mainVoice_ == 0) {
        return;
    }
    if (!backend_.isPlaying(mainVoice_)) {
        stopMain();
        return;
    }
    // Position and fade both hold during a pause and continue from there after resume().
    if (paused_) {
        return;
    }
    position_ += deltaSeconds;
    if (fadeRate_ != 0.0) {
        const double level = fadeLevel_ + fadeRate_ * deltaSeconds;
        if (level <= 0.0) {
            stopMain();
            return;
        }
        // Overshoot is cut off: 0.95 plus 0.1 becomes exactly 1, and the zero rate ends the fade.
        if (level >= 1.0) {
            fadeLevel_ = 1.0f;
            fadeRate_ = 0.0;
        } else {
            fadeLevel_ = static_cast<float>(level);
        }
        backend_.setVolume(mainVoice_, gain() * fadeLevel_);
    }
}

void AudioChannel::applyVolumes() {
    const float g = gain();
    if (mainVoice_ != 0) {
        backend_.setVolume(mainVoice_, g * fadeLevel_);
    }
    for (const OneShot& shot : oneShots_) {
        // Each one-shot keeps its own scale so that its volume can be worked out again here.
        backend_.setVolume(shot.voice, oneShotVolume(shot.state.volumeScale));
    }
}

float AudioChannel::gain() const {
    if (mute_ || system_.isMuted()) {
        return 0.0f;
    }
    return volume_ * system_.masterVolume();
}

// A scale above 1 may boost a quiet channel, but the result is capped: gain 0.5 with scale 3 gives
// 1, not 1.5.
float AudioChannel::oneShotVolume(float scale) const { return std::min(1.0f, gain() * scale); }

void AudioChannel::stopMain() {
    if (mainVoice_ != 0) {
        backend_.stop(mainVoice_);
        mainVoice_ = 0;
    }
    paused_ = false;
    position_ = 0.0;
    fadeLevel_ = 1.0f;
    fadeRate_ = 0.0;
}

}  // namespace engine
