#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "WavBytes.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;

namespace {

class ScopedEnvVar {
public:
    ScopedEnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            previous_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvVar() {
        if (previous_) {
            ::setenv(name_, previous_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

struct OutputCase {
    const char* what;
    float channelVolume;
    bool channelMute;
    float masterVolume;
    int oneShots;        // copies of the clip started together
    int expectedPeak;    // of the 16-bit output; the clip's own level is 3000
};

// Plays through SDL's "disk" driver, which writes the mixed output to a file
// in real time, and returns the largest sample written.
int playAndMeasurePeak(const OutputCase& c, const std::filesystem::path& file) {
    ScopedEnvVar driver("SDL_AUDIODRIVER", "disk");
    ScopedEnvVar out("SDL_DISKAUDIOFILE", file.string());
    {
        AudioSystem audio(AudioBackendKind::Sdl);
        EXPECT_EQ(audio.backendKind(), AudioBackendKind::Sdl);
        // A constant level rather than a tone: two copies started a mixer
        // buffer apart would be out of phase and their peaks would not add.
        auto clip = audio.loadClip("level", audiotest::constantWavSeconds(0.15, 3000));
        AudioChannel& channel = audio.createChannel("out");
        channel.setVolume(c.channelVolume);
        channel.setMute(c.channelMute);
        audio.setMasterVolume(c.masterVolume);
        for (int i = 0; i < c.oneShots; ++i) {
            channel.playOneShot(clip);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (channel.isPlaying() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            audio.update(0.01);
        }
        EXPECT_FALSE(channel.isPlaying());
    }
    std::ifstream in(file, std::ios::binary);
    int peak = 0;
    std::int16_t sample = 0;
    std::size_t count = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
        ++count;
    }
    EXPECT_GT(count, 0.15 * 44100 * 2) << "the output holds less than the clip";
    return peak;
}

}  // namespace

TEST(SdlOutput, MixedOutputFollowsVolumesMutesAndOverlap) {
    const OutputCase cases[] = {
        {"full volume", 1.0f, false, 1.0f, 1, 3000},
        {"half channel volume", 0.5f, false, 1.0f, 1, 1500},
        {"quarter master volume", 1.0f, false, 0.25f, 1, 750},
        {"channel muted", 1.0f, true, 1.0f, 1, 0},
        {"two one-shots together add up", 1.0f, false, 1.0f, 2, 6000},
    };
    const auto file = std::filesystem::temp_directory_path() / ("velmora_audio_out_" + std::to_string(::getpid()) + ".raw");
    for (const OutputCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int peak = playAndMeasurePeak(c, file);
        // Mixer volumes are steps of 1/128.
        EXPECT_NEAR(peak, c.expectedPeak, c.expectedPeak * 0.03 + 2);
    }
    std::filesystem::remove(file);
}
