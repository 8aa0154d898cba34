/*
 * Checks how an AudioSystem picks its backend, that a second one is refused, and how the SDL
 * backend plays in real time. The backend comes from a setting or a constructor argument, and an
 * SDL device that cannot open leaves a working silent system and a warning. Because just one
 * system may be open, each is confined to its own scope. Environment guards and log captures are
 * declared before the system, so they outlive it and also cover its shutdown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "WavBytes.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"

using namespace engine;

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so the name must outlive this object; the
    // tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty string: the
    // destructor then unsets it.
    std::optional<std::string> previous_;
};

}  // namespace

TEST(AudioSystem, BackendComesFromTheSetting) {
    {
        ScopedSetting setting(AudioSystem::kBackendSetting, "silent");
        AudioSystem audio;
        EXPECT_EQ(audio.backendKind(), AudioBackendKind::Silent);
    }
    {
        // An unknown name must throw and not fall back to a default, so that a typing mistake is
        // noticed.
        ScopedSetting setting(AudioSystem::kBackendSetting, "speakers");
        try {
            AudioSystem audio;
            FAIL() << "accepted an unknown backend";
        } catch (const AudioError& e) {
            EXPECT_STREQ(e.what(), "audio.backend must be \"sdl\" or \"silent\", not \"speakers\"");
        }
    }
    // With the setting gone, the default applies. The choice is queried without constructing a
    // system, so no device is needed here.
    Settings::global().erase(AudioSystem::kBackendSetting);
    EXPECT_EQ(AudioSystem::configuredBackend(), AudioBackendKind::Sdl);
}

TEST(AudioSystem, OnlyOneIsOpenAtATime) {
    AudioSystem first(AudioBackendKind::Silent);
    EXPECT_THROW(AudioSystem second(AudioBackendKind::Silent), AudioError);
    // The failed attempt left the first one working.
    auto clip = first.loadClip("tone", audiotest::sineWavSeconds(0.1));
    EXPECT_NEAR(clip->length(), 0.1, 1e-6);
}

TEST(AudioSystem, FallsBackToSilentWithAWarningWhenTheDeviceCannotOpen) {
    ScopedEnv env("SDL_AUDIODRIVER", "no_such_audio_driver");
    LogCapture log;
    AudioSystem audio(AudioBackendKind::Sdl);
    EXPECT_EQ(audio.backendKind(), AudioBackendKind::Silent);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "AUDIO_DEVICE_UNAVAILABLE "));
    // Keeps time, with clip lengths read from the files' headers.
    EXPECT_FALSE(audio.canDecode());
    AudioChannel& ui = audio.createChannel("ui");
    ui.playOneShot(audio.loadClip("tone", audiotest::sineWavSeconds(0.2)));
    // Two steps of 0.1 s add up to the 0.2 s length, so the clip sounds after the first and has
    // ended after the second.
    audio.update(0.1);
    EXPECT_TRUE(ui.isPlaying());
    audio.update(0.1);
    EXPECT_FALSE(ui.isPlaying());
}

// SDL's dummy audio driver consumes samples in real time without a device.
TEST(AudioSystem, SdlBackendPlaysOneShotsAndMusic) {
    ScopedEnv env("SDL_AUDIODRIVER", "dummy");
    LogCapture log;
    AudioSystem audio(AudioBackendKind::Sdl);
    ASSERT_EQ(audio.backendKind(), AudioBackendKind::Sdl) << "SDL audio did not open";
    EXPECT_TRUE(log.contains(LogLevel::Info, "AUDIO_OPEN backend=sdl driver="));

    auto blip = audio.loadClip("blip", audiotest::sineWavSeconds(0.05));
    auto song = audio.loadClip("song", audiotest::sineWavSeconds(0.1));
    AudioChannel& ui = audio.createChannel("ui");
    AudioChannel& bgm = audio.createChannel("bgm");

    bgm.playLooping(song, 0.2);
    for (int i = 0; i < 20; ++i) {
        ui.playOneShot(blip, 0.5f);  // more than the initial mixer channels
    }
    EXPECT_EQ(ui.oneShotCount(), 20u);
    EXPECT_TRUE(bgm.isClipPlaying());

    // Wait (bounded) for the mixer to finish the one-shots; music keeps looping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The mixer runs on real time while update() only gets the time passed to it, so the loop
    // sleeps as well as updates. The deadline keeps a stuck device from hanging the test.
    while (ui.isPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        audio.update(0.01);
    }
    EXPECT_FALSE(ui.isPlaying());
    EXPECT_TRUE(bgm.isClipPlaying());
    // Longer than or equal to the whole 0.2 s fade-in, so the ramp completes however few times the
    // loop above ran.
    audio.update(0.2);
    EXPECT_NEAR(bgm.outputVolume(), 1.0f, 1e-6);  // the fade-in has completed

    bgm.pause();
    // A paused clip still counts as playing; only stop() or reaching the end clears that.
    EXPECT_TRUE(bgm.isClipPlaying());
    bgm.resume();
    bgm.stop();
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_FALSE(log.contains(LogLevel::Warning, "AUDIO_"));
}
