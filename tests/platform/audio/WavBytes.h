#pragma once
// Builds small PCM WAV files in memory for the audio tests.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

inline void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

inline void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// A 16-bit PCM WAV of `frames` frames, sample i of every channel = sample(i).
template <class SampleFn>
inline std::vector<std::uint8_t> pcmWav(int rate, int channels, std::uint32_t frames, SampleFn sample) {
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<std::uint32_t>(channels));
    put32(out, static_cast<std::uint32_t>(rate));
    put32(out, static_cast<std::uint32_t>(rate * channels * 2));
    put16(out, static_cast<std::uint32_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const std::int16_t s = sample(i);
        for (int c = 0; c < channels; ++c) {
            put16(out, static_cast<std::uint16_t>(s));
        }
    }
    return out;
}

// A 16-bit PCM WAV holding `frames` frames of a quiet 440 Hz sine.
inline std::vector<std::uint8_t> sineWav(int rate, int channels, std::uint32_t frames) {
    return pcmWav(rate, channels, frames, [rate](std::uint32_t i) {
        return static_cast<std::int16_t>(std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate) * 3000.0);
    });
}

// A 44100 Hz stereo WAV of the given length.
inline std::vector<std::uint8_t> sineWavSeconds(double seconds) {
    return sineWav(44100, 2, static_cast<std::uint32_t>(std::lround(seconds * 44100)));
}

// A 44100 Hz stereo WAV of the given length whose every sample is `level`.
// Copies started at slightly different moments still add up exactly where
// they overlap, which a tone does only when the copies are in phase.
inline std::vector<std::uint8_t> constantWavSeconds(double seconds, std::int16_t level) {
    return pcmWav(44100, 2, static_cast<std::uint32_t>(std::lround(seconds * 44100)),
                  [level](std::uint32_t) { return level; });
}

}  // namespace audiotest
