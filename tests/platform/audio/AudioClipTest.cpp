/*
 * Turns generated WAV bytes into clips and checks length, name, rate and errors. The first test
 * opens the SDL backend, which converts samples to the device format. The tests that open the
 * silent backend take lengths from the file header, hence their much tighter tolerances. Decoding
 * depends on an open AudioSystem, so each test that needs one keeps it in scope while it loads,
 * and one test opens none to check the refusal.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "WavBytes.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;
using audiotest::sineWav;

namespace {

struct LengthCase {
    int rate;
    int channels;
    std::uint32_t frames;
    double seconds;
};

}  // namespace

TEST(AudioClip, LengthComesFromTheDecodedSamplesInTheDeviceFormat) {
    // Clips decode where they can be heard: SDL's output (its dummy driver here).
    const char* previousDriver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string previous = previousDriver ? previousDriver : "";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioSystem audio(AudioBackendKind::Sdl);
    // Restored before the ASSERT below, which returns from the test on failure and would otherwise
    // leave the dummy driver set for later tests.
    if (previousDriver)
        ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio.canDecode());
    // Other rates and channel counts are converted to 44100 Hz stereo on load;
    // the length in seconds stays that of the source.
    const LengthCase cases[] = {
        {44100, 2, 44100, 1.0},
        {44100, 2, 11025, 0.25},
        {44100, 1, 66150, 1.5},
        {22050, 1, 11025, 0.5},
        {48000, 2, 96000, 2.0},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz x" + std::to_string(c.channels));
        // Seconds are frames divided by rate: 11025 frames at 22050 Hz last 0.5 s, which becomes
        // about 22050 frames at 44100 Hz.
        auto clip = AudioClip::fromBytes("tone", sineWav(c.rate, c.channels, c.frames));
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_NEAR(clip->length(), c.seconds, 0.002);
        // 90 frames is about the same slack as the 0.002 s above, since 0.002 * 44100 = 88.2.
        EXPECT_NEAR(static_cast<double>(clip->frames()), c.seconds * 44100, 90);
        EXPECT_EQ(clip->name(), "tone");
    }
}

TEST(AudioClip, BadInputIsRejectedWithTheClipsName) {
    AudioSystem audio(AudioBackendKind::Silent);
    const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o', 0, 1, 2, 3, 4, 5, 6};
    const std::vector<std::uint8_t> empty;
    const auto noSamples = sineWav(44100, 2, 0);
    auto truncated = sineWav(44100, 2, 1000);
    // Twenty bytes end right after the size field of the format chunk, before any of its contents.
    truncated.resize(20);

    const std::vector<std::uint8_t>* inputs[] = {&garbage, &empty, &noSamples, &truncated};
    for (const auto* bytes : inputs) {
        try {
            AudioClip::fromBytes("broken_clip", *bytes);
            ADD_FAILURE() << "decoded " << bytes->size() << " bad bytes";
        } catch (const AudioError& e) {
            // Only the common start of the message is compared, because the reason that follows
            // depends on the input.
            EXPECT_NE(std::string(e.what()).find("cannot decode audio clip 'broken_clip'"), std::string::npos)
                << e.what();
        }
    }
}

TEST(AudioClip, DecodingNeedsAnOpenAudioSystem) {
    try {
        AudioClip::fromBytes("early", sineWav(44100, 2, 100));
        FAIL() << "decoded without an audio system";
    } catch (const AudioError& e) {
        EXPECT_STREQ(e.what(), "cannot decode audio clip 'early': no audio system is open");
    }
}

TEST(AudioClip, FromFileNamesTheClipAfterTheFileAndReportsMissingFiles) {
    AudioSystem audio(AudioBackendKind::Silent);
    const auto dir = std::filesystem::temp_directory_path() / ("velmora_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "soft_bell.wav";
    {
        const auto bytes = sineWav(44100, 2, 22050);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the clip is loaded.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    auto clip = audio.loadClipFile(path.string());
    EXPECT_EQ(clip->name(), "soft_bell");
    EXPECT_NEAR(clip->length(), 0.5, 1e-6);

    EXPECT_THROW(audio.loadClipFile((dir / "missing.wav").string()), AudioError);
    std::filesystem::remove_all(dir);
}

TEST(AudioClip, OutlivesTheAudioSystemThatDecodedIt) {
    // Declared outside the block so that this reference is still held when the system is
    // destroyed.
    AudioClipPtr clip;
    {
        AudioSystem audio(AudioBackendKind::Silent);
        clip = audio.loadClip("kept", sineWav(44100, 2, 4410));
        // The one-shot is still unfinished when the system closes, so shutdown happens with the
        // clip in use.
        audio.createChannel("ui").playOneShot(clip);
    }
    EXPECT_NEAR(clip->length(), 0.1, 1e-6);
    clip.reset();  // frees the samples after the device closed
    AudioSystem again(AudioBackendKind::Silent);
    EXPECT_NEAR(again.loadClip("next", sineWav(44100, 2, 4410))->length(), 0.1, 1e-6);
}
