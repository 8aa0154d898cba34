/*
 * Owns one backend and the channels that play through it, and allows a single instance per process
 * by means of a file-wide flag. Construction tries the mixer device when SDL is requested and
 * otherwise ends up with the silent backend, so a missing device is no error for the caller. Each
 * frame update steps the backend and then the channels, while pause, volume and mute changes are
 * stored here first and then pushed to every channel. Teardown runs from the channels down to the
 * device.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioError.h"
#include "engine/audio/MixerDevice.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"

namespace engine {
namespace {

bool g_systemOpen = false;

}  // namespace

AudioBackendKind AudioSystem::configuredBackend() {
    const std::string name = Settings::global().getString(kBackendSetting, "sdl");
    if (name == "sdl") {
        return AudioBackendKind::Sdl;
    }
    if (name == "silent") {
        return AudioBackendKind::Silent;
    }
    // A misspelled setting stops the start instead of quietly choosing a backend.
    throw AudioError(std::string(kBackendSetting) + " must be \"sdl\" or \"silent\", not \"" + name + "\"");
}

AudioSystem::AudioSystem() : AudioSystem(configuredBackend()) {}

AudioSystem::AudioSystem(AudioBackendKind requested) {
    if (g_systemOpen) {
        throw AudioError("an audio system is already open");
    }
    std::string error;
    if (requested == AudioBackendKind::Sdl) {
        if (MixerDevice::open(false, error)) {
            backend_ = std::make_unique<SdlAudioBackend>();
            decoderOpen_ = true;
            Log::info("AUDIO_OPEN backend=sdl driver=" + MixerDevice::driverName());
        } else {
            Log::warning("AUDIO_DEVICE_UNAVAILABLE " + error + "; using silent audio");
        }
    }
    // Reached both when silent was requested and when the device failed to open; decoderOpen_
    // stays false in either case.
    if (!backend_) {
        // Nothing is heard, so nothing is decoded: no SDL audio device (and
        // none of its threads, nor their wait at exit); clips are their
        // lengths from the files' headers.
        backend_ = std::make_unique<SilentAudioBackend>();
        Log::info("AUDIO_OPEN backend=silent");
    }
    // Set last, so a constructor that throws earlier leaves the flag clear and a later attempt can
    // succeed.
    g_systemOpen = true;
}

bool AudioSystem::isOpen() { return g_systemOpen; }

// The order matters: channels refer to this system, and the SDL backend halts mixer channels in
// its destructor, which needs the device still open. Closing the device does nothing after a
// silent run.
AudioSystem::~AudioSystem() {
    channels_.clear();
    backend_.reset();
    MixerDevice::close();
    g_systemOpen = false;
}

// Channels are held by pointer, so the returned reference stays valid when the vector grows. It
// dangles once the channel is destroyed or the system closes.
AudioChannel& AudioSystem::createChannel(std::string name) {
    channels_.push_back(std::make_unique<AudioChannel>(*this, std::move(name)));
    return *channels_.back();
}

// Matches by address, not name, so channels sharing a name are unaffected.
void AudioSystem::destroyChannel(AudioChannel& channel) {
    std::erase_if(channels_, [&](const std::unique_ptr<AudioChannel>& c) { return c.get() == &channel; });
}

AudioChannel* AudioSystem::findChannel(std::string_view name) {
    for (const auto& c : channels_) {
        if (c->name() == name) {
            return c.get();
        }
    }
    return nullptr;
}

std::vector<AudioChannel*> AudioSystem::channels() {
    std::vector<AudioChannel*> out;
    out.reserve(channels_.size());
    for (const auto& c : channels_) {
        out.push_back(c.get());
    }
    return out;
}

void AudioSystem::update(double unscaledDeltaSeconds) {
    if (paused_) {
        return;
    }
    // A negative frame time counts as zero, so time never runs backwards.
    const double dt = std::max(0.0, unscaledDeltaSeconds);
    backend_->update(dt);
    // Channels must not be created or destroyed from within this loop, since that would invalidate
    // the iteration.
    for (const auto& c : channels_) {
        c->update(dt);
    }
}

void AudioSystem::setPaused(bool paused) {
    // Channels hear only of real changes; repeating the current state does nothing.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    for (const auto& c : channels_) {
        c->applySystemPause();
    }
}

void AudioSystem::setMasterVolume(float volume) {
    // Out-of-range values are clamped, so 1.5 is stored as 1.0.
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyVolumes();
}

void AudioSystem::setMuted(bool muted) {
    muted_ = muted;
    applyVolumes();
}

void AudioSystem::applyVolumes() {
    for (const auto& c : channels_) {
        c->applyVolumes();
    }
}

AudioClipPtr AudioSystem::loadClip(std::string name, std::span<const std::uint8_t> bytes) {
    return AudioClip::fromBytes(std::move(name), bytes);
}

AudioClipPtr AudioSystem::loadClipFile(const std::string& path) { return AudioClip::fromFile(path); }

}  // namespace engine
