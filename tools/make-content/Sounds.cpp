/*
 * Synthesises short clips as float samples and packs them into complete WAV files in memory.
 * musicLoop and ambienceLoop each collect their samples and end in wav, which writes the header
 * and reduces every sample to one byte. The noise depends on the seed alone, so a clip can be made
 * again.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 11025;

std::vector<uint8_t> wav(const std::vector<float>& samples) {
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() + 1);
    // Shifting out the low byte first gives WAV's little-endian order on any host.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    uint32_t n = static_cast<uint32_t>(samples.size());
    tag("RIFF");
    // The 36 is "WAVE" (4), the fmt chunk (8 + 16) and the data chunk's header (8).
    u32(36 + n);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate);  // byte rate
    u16(1);      // block align
    u16(8);      // bits
    tag("data");
    u32(n);
    // 8-bit WAV samples are unsigned with silence at 128: -1 becomes 1, and 1 becomes 255.
    for (float s : samples) out.push_back(static_cast<uint8_t>(std::lround(128.0f + 127.0f * std::clamp(s, -1.0f, 1.0f))));
    if (n % 2) out.push_back(128);  // chunk padding
    return out;
}

// A tiny deterministic generator (no dependence on the library's engines).
struct Lcg {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

}  // namespace

std::vector<uint8_t> musicLoop(const std::vector<float>& notes, float beat) {
    std::vector<float> s;
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    int per = static_cast<int>(beat * kRate);
    for (float f : notes) {
        for (int i = 0; i < per; ++i) {
            float t = float(i) / kRate;
            // The 10 ms rise avoids a click at the note's start; the decay reaches exp(-3), about
            // 0.05, by its end.
            float env = std::min(1.0f, t / 0.01f) * std::exp(-3.0f * t / beat);
            // A frequency of 0 or less is a rest: silence that still lasts a full beat.
            float x = f > 0 ? std::sin(twoPi * f * t) + 0.3f * std::sin(twoPi * 2 * f * t) : 0.0f;
            // A quiet bass an octave and a fifth below.
            float bass = f > 0 ? 0.25f * std::sin(twoPi * f / 3.0f * t) : 0.0f;
            s.push_back(0.35f * env * x + 0.2f * bass);
        }
    }
    return wav(s);
}

std::vector<uint8_t> ambienceLoop(float seconds, unsigned seed) {
    Lcg rng{seed};
    std::vector<float> s;
    int count = static_cast<int>(seconds * kRate);
    float low = 0;
    for (int i = 0; i < count; ++i) {
        // A low-pass filter: each step moves 5% of the way towards new noise between -1 and 1.
        low += 0.05f * ((rng.next() * 2 - 1) - low);
        float t = float(i) / float(count);
        // One full sine period spans the clip, so the swell has the same level, 0.6, where the
        // loop joins.
        float swell = 0.6f + 0.4f * std::sin(2 * std::numbers::pi_v<float> * t);
        s.push_back(0.5f * swell * low);
    }
    return wav(s);
}
