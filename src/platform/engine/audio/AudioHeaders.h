#pragma once
// The length of a sound file read from its headers, without decoding it:
// WAV (the format chunk's block size and rate against the data chunk's
// size), Ogg Vorbis (the identification header's rate and the granule
// position of the stream's last page) and MP3 (the frames' headers, or the
// frame count of a Xing/Info header).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct AudioHeaderInfo {
    int sampleRate = 0;
    std::uint64_t frames = 0;  // sample frames at sampleRate
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// Fills `error` and returns nothing when the bytes are not one of the three
// formats or their headers are broken.
std::optional<AudioHeaderInfo> readAudioHeaders(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace engine
