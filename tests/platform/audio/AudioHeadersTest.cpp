#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "WavBytes.h"
#include "engine/audio/AudioError.h"
#include "engine/audio/AudioHeaders.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;
using namespace audiotest;

namespace {

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DummyAudioDriver {
public:
    DummyAudioDriver() {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~DummyAudioDriver() {
        if (previous_)
            ::setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> previous_;
};

// Replaces the 4 bytes at `at` with `v`, little-endian.
void poke32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A WAV with a "LIST" chunk of odd size (padded) between format and data.
std::vector<std::uint8_t> wavWithOddChunk(std::uint32_t frames) {
    std::vector<std::uint8_t> plain = sineWav(22050, 1, frames);
    std::vector<std::uint8_t> out(plain.begin(), plain.begin() + 36);  // up to the data chunk
    putTag(out, "LIST");
    put32(out, 3);
    out.insert(out.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    out.insert(out.end(), plain.begin() + 36, plain.end());
    return out;
}

}  // namespace

// Every clip the game ships: the length from the headers is the length the
// decoder produces.
TEST(AudioHeaders, ShippedClipsMatchTheirDecodedLengths) {
    DummyAudioDriver dummy;
    AudioSystem audio(AudioBackendKind::Sdl);
    ASSERT_EQ(audio.backendKind(), AudioBackendKind::Sdl) << "SDL's dummy audio did not open";
    int checked = 0;
    const auto root = std::filesystem::path(VELMORA_SOURCE_DIR) / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".ogg" && ext != ".wav" && ext != ".mp3") continue;
        SCOPED_TRACE(entry.path().string());
        const std::vector<std::uint8_t> bytes = readAll(entry.path());
        std::string error;
        const std::optional<AudioHeaderInfo> info = readAudioHeaders(bytes, error);
        ASSERT_TRUE(info.has_value()) << error;
        const double decoded = audio.loadClipFile(entry.path().string())->length();
        // SDL's rate converter loses a few hundredths at the end of a clip
        // whose rate is not the device's; MP3 decoders add their start-up delay.
        const double tolerance = ext == ".mp3" ? 0.06 : info->sampleRate != 44100 ? 0.025 : 0.002;
        EXPECT_NEAR(info->seconds(), decoded, tolerance) << info->sampleRate << " Hz";
        ++checked;
    }
    EXPECT_GE(checked, 10) << "the shipped clips were not found";
}

TEST(AudioHeaders, WavVariants) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int rate;
        std::uint64_t frames;
    };
    std::vector<std::uint8_t> unfinished = sineWav(44100, 2, 4410);
    poke32(unfinished, 40, 0xFFFFFFFFu);  // a streaming writer's placeholder size
    std::vector<std::uint8_t> cut = sineWav(48000, 2, 4800);
    cut.resize(cut.size() - 402);  // the last frames lost (100 whole frames and a half)
    const Case cases[] = {
        {"stereo 44.1 kHz", sineWav(44100, 2, 44100), 44100, 44100},
        {"mono 22.05 kHz", sineWav(22050, 1, 11025), 22050, 11025},
        {"a padded chunk before the data", wavWithOddChunk(2205), 22050, 2205},
        {"a data size beyond the file", unfinished, 44100, 4410},
        {"a cut-off file", cut, 48000, 4699},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto info = readAudioHeaders(c.bytes, error);
        ASSERT_TRUE(info.has_value()) << error;
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->frames, c.frames);
    }
}

TEST(AudioHeaders, BrokenHeadersAreRefusedWithAReason) {
    std::vector<std::uint8_t> noFormat = sineWav(44100, 2, 100);
    noFormat[12] = 'j';  // "fmt " becomes an unknown chunk
    std::vector<std::uint8_t> zeroBlock = sineWav(44100, 2, 100);
    zeroBlock[32] = zeroBlock[33] = 0;
    std::vector<std::uint8_t> notWave = sineWav(44100, 2, 100);
    notWave[8] = 'A';
    // An Ogg page whose one 19-byte packet is an Opus header.
    std::vector<std::uint8_t> opus = {'O', 'g', 'g', 'S', 0, 2};
    opus.resize(26, 0);
    opus.push_back(1);   // one segment
    opus.push_back(19);  // of 19 bytes
    for (char ch : std::string("OpusHead")) opus.push_back(static_cast<std::uint8_t>(ch));
    opus.resize(opus.size() + 11, 1);
    const std::vector<std::uint8_t> whole = sineWav(44100, 2, 100);
    const std::vector<std::uint8_t> cutHeader(whole.begin(), whole.begin() + 20);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"nothing", {}, "no data"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a WAV, Ogg Vorbis or MP3 file"},
        {"no samples", sineWav(44100, 2, 0), "no samples"},
        {"no format chunk", noFormat, "WAV data before its format chunk"},
        {"a zero block size", zeroBlock, "broken WAV format chunk"},
        {"RIFF but not WAVE", notWave, "RIFF file is not WAVE"},
        {"cut inside the format chunk", cutHeader, "broken WAV format chunk"},
        {"Ogg Opus", opus, "Ogg stream is not Vorbis"},
        {"an MP3 sync word and nothing more", {0xFF, 0xFB, 0x90}, "not a WAV, Ogg Vorbis or MP3 file"},
        {"an ID3 tag without frames", {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 2, 0, 0}, "no MP3 frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(readAudioHeaders(c.bytes, error).has_value());
        EXPECT_EQ(error, c.reason);
    }
}

// The silent backend opens no SDL audio (no dummy device, no mixing thread)
// and still knows how long each clip plays.
TEST(AudioHeaders, SilentAudioOpensNoDeviceAndTimesClipsFromHeaders) {
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    AudioSystem audio(AudioBackendKind::Silent);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(audio.canDecode());
    AudioClipPtr clip = audio.loadClip("tone", sineWav(22050, 1, 5512));
    EXPECT_FALSE(clip->decoded());
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 5512.0 / 22050, 1e-9);
    AudioChannel& ui = audio.createChannel("ui");
    ui.playOneShot(clip);
    audio.update(0.2);
    EXPECT_TRUE(ui.isPlaying());
    audio.update(0.06);
    EXPECT_FALSE(ui.isPlaying());
    try {
        audio.loadClip("broken_clip", std::vector<std::uint8_t>{1, 2, 3});
        ADD_FAILURE() << "loaded three bytes";
    } catch (const AudioError& e) {
        EXPECT_STREQ(e.what(), "cannot decode audio clip 'broken_clip': not a WAV, Ogg Vorbis or MP3 file");
    }
}
