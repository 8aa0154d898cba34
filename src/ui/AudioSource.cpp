// Registered in the UI module (the define must come before any engine header).
#define ENGINE_COMPONENT_MODULE "UI"
#include "ui/AudioSource.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Scenes name the type; the sound host's code links this file in.
ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource(const AudioSource& other) : engine::Component(other) {}

engine::AudioChannel* AudioSource::channel() {
    engine::Application* app = engine::Application::current();
    if (channel_ && app_ == app) return channel_;
    channel_ = nullptr;
    app_ = app;
    if (!app) return nullptr;
    std::string name = gameObject() ? gameObject()->name() : std::string("AudioSource");
    channel_ = &app->audio().createChannel(std::move(name));
    return channel_;
}

void AudioSource::PlayOneShot(const engine::AudioClipPtr& clip, float volumeScale) {
    if (!clip) return;
    if (engine::AudioChannel* c = channel()) c->playOneShot(clip, volumeScale);
}

void AudioSource::PlayMusic(const engine::AudioClipPtr& clip, float volume, double fadeSeconds) {
    if (!clip) return;
    engine::AudioChannel* c = channel();
    if (!c) return;
    c->setVolume(volume);
    c->playLooping(clip, fadeSeconds);
}

void AudioSource::StopMusic() {
    engine::AudioChannel* c = channel();
    if (!c) return;
    // Only the main clip: one-shots of the same source keep sounding.
    if (c->isClipPlaying()) c->setClip(nullptr);
}

void AudioSource::Stop() {
    if (engine::AudioChannel* c = channel()) c->stop();
}

engine::AudioClipPtr AudioSource::PlayingMusic() const {
    if (!channel_ || app_ != engine::Application::current() || !channel_->isClipPlaying()) return nullptr;
    return channel_->clip();
}

void AudioSource::onDestroy() {
    // The channel belongs to the audio system; give it back while that system
    // is still the running one.
    if (channel_ && app_ && app_ == engine::Application::current()) app_->audio().destroyChannel(*channel_);
    channel_ = nullptr;
    app_ = nullptr;
}
