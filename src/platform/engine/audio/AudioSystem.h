#pragma once
// The sound output of the process and its channels. The backend is SDL_mixer
// ("sdl") or a silent one that keeps time without a device ("silent"), chosen
// by the setting "audio.backend"; when the device cannot open, the system
// falls back to silent with a warning. Both behave alike for the caller:
// update() with the unscaled frame time advances fades, positions and the
// ends of clips. One audio system is open at a time. Main thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSystem {
public:
    static constexpr const char* kBackendSetting = "audio.backend";

    // The backend named by the setting (default "sdl"); throws AudioError on
    // an unknown name.
    static AudioBackendKind configuredBackend();

    // Opens the requested backend; throws AudioError when another audio
    // system is open.
    explicit AudioSystem(AudioBackendKind requested);
    // Opens the configured backend.
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackendKind backendKind() const { return backend_->kind(); }
    AudioBackend& backend() { return *backend_; }
    // Whether clips are decoded into samples: only where they can be heard
    // (the SDL backend). The silent backend opens no SDL audio at all and
    // reads clip lengths from the files' headers.
    bool canDecode() const { return decoderOpen_; }
    // Whether an audio system is open in the process.
    static bool isOpen();

    // Channels live until destroyed or until the system closes.
    AudioChannel& createChannel(std::string name);
    void destroyChannel(AudioChannel& channel);
    // The first channel with that name, or null.
    AudioChannel* findChannel(std::string_view name);
    std::vector<AudioChannel*> channels();

    // Advances by the unscaled frame time; nothing advances while paused.
    void update(double unscaledDeltaSeconds);
    // Holds everything that plays (the application going to the background);
    // sounds started meanwhile wait too. Channel pauses are kept apart.
    void setPaused(bool paused);
    bool isPaused() const { return paused_; }

    void setMasterVolume(float volume);
    float masterVolume() const { return masterVolume_; }
    void setMuted(bool muted);
    bool isMuted() const { return muted_; }

    // Loading shortcuts (AudioClip::fromBytes / fromFile).
    AudioClipPtr loadClip(std::string name, std::span<const std::uint8_t> bytes);
    AudioClipPtr loadClipFile(const std::string& path);

private:
    void applyVolumes();

    std::unique_ptr<AudioBackend> backend_;
    bool decoderOpen_ = false;
    std::vector<std::unique_ptr<AudioChannel>> channels_;
    float masterVolume_ = 1.0f;
    bool muted_ = false;
    bool paused_ = false;
};

}  // namespace engine
