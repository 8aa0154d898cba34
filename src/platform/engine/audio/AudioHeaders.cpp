#include "engine/audio/AudioHeaders.h"

#include <cstring>

namespace engine {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t le32(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(Bytes b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }
std::uint64_t le64(Bytes b, std::size_t at) { return le32(b, at) | std::uint64_t(le32(b, at + 4)) << 32; }
std::uint32_t be32(Bytes b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
           std::uint32_t(b[at + 3]);
}
bool startsWith(Bytes b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<AudioHeaderInfo> fail(std::string& error, std::string what) {
    error = std::move(what);
    return std::nullopt;
}

// RIFF chunks after "WAVE": the format chunk, then the data chunk.
std::optional<AudioHeaderInfo> readWav(Bytes b, std::string& error) {
    std::size_t at = 12;
    int rate = 0, blockAlign = 0;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (startsWith(b, at, "fmt ")) {
            if (size < 16 || body + 16 > b.size()) return fail(error, "broken WAV format chunk");
            rate = static_cast<int>(le32(b, body + 4));
            blockAlign = le16(b, body + 12);
            if (rate <= 0 || blockAlign <= 0 || le16(b, body + 2) == 0) return fail(error, "broken WAV format chunk");
        } else if (startsWith(b, at, "data")) {
            if (rate == 0) return fail(error, "WAV data before its format chunk");
            // A writer that never came back to fill in the size leaves it
            // too large: the samples end with the file.
            const std::uint64_t available = b.size() - body;
            const std::uint64_t dataBytes = std::min<std::uint64_t>(size, available);
            const std::uint64_t frames = dataBytes / static_cast<std::uint64_t>(blockAlign);
            if (frames == 0) return fail(error, "no samples");
            return AudioHeaderInfo{rate, frames};
        }
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return fail(error, "WAV without a data chunk");
}

// Ogg pages: "OggS", version 0, flags, granule position (64 bits), stream
// serial, page number, checksum, segment count, segment table, packets.
constexpr std::size_t kOggHeader = 27;

bool oggPageAt(Bytes b, std::size_t at) { return startsWith(b, at, "OggS") && at + kOggHeader <= b.size() && b[at + 4] == 0; }

std::optional<AudioHeaderInfo> readOgg(Bytes b, std::string& error) {
    if (!oggPageAt(b, 0)) return fail(error, "broken Ogg page");
    const std::size_t segments = b[26];
    const std::size_t packet = kOggHeader + segments;
    // The first packet of a Vorbis stream: 1, "vorbis", version, channels, rate.
    if (packet + 16 > b.size() || b[packet] != 1 || !startsWith(b, packet + 1, "vorbis"))
        return fail(error, "Ogg stream is not Vorbis");
    const std::uint32_t serial = le32(b, 14);
    const int rate = static_cast<int>(le32(b, packet + 12));
    if (rate <= 0 || b[packet + 11] == 0) return fail(error, "broken Vorbis identification header");
    // The last page of this stream that ends a packet carries the position
    // of the stream's last sample.
    for (std::size_t at = b.size() >= kOggHeader ? b.size() - kOggHeader : 0;; --at) {
        if (oggPageAt(b, at) && le32(b, at + 14) == serial) {
            const std::uint64_t granule = le64(b, at + 6);
            if (granule != ~std::uint64_t{0}) {
                if (granule == 0) return fail(error, "no samples");
                return AudioHeaderInfo{rate, granule};
            }
        }
        if (at == 0) break;
    }
    return fail(error, "Ogg stream without a sample position");
}

struct Mp3Frame {
    std::size_t length = 0;
    int sampleRate = 0;
    int samples = 0;  // per channel
    bool mpeg1 = false;
    bool mono = false;
};

std::optional<Mp3Frame> mp3FrameAt(Bytes b, std::size_t at) {
    if (at + 4 > b.size()) return std::nullopt;
    const std::uint32_t h = be32(b, at);
    if ((h & 0xFFE00000u) != 0xFFE00000u) return std::nullopt;
    const int version = (h >> 19) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h >> 17) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = (h >> 12) & 15, rateIndex = (h >> 10) & 3;
    const int padding = (h >> 9) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
    static const int kRates[3] = {44100, 48000, 32000};
    static const int kBitrates[2][3][15] = {
        // MPEG 1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        // MPEG 2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    Mp3Frame f;
    f.mpeg1 = version == 3;
    f.mono = ((h >> 6) & 3) == 3;
    f.sampleRate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
    const int bitrate = kBitrates[f.mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000;
    if (layerIndex == 0) {
        f.samples = 384;
        f.length = static_cast<std::size_t>((12 * bitrate / f.sampleRate + padding) * 4);
    } else if (layerIndex == 1 || f.mpeg1) {
        f.samples = 1152;
        f.length = static_cast<std::size_t>(144 * bitrate / f.sampleRate + padding);
    } else {
        f.samples = 576;
        f.length = static_cast<std::size_t>(72 * bitrate / f.sampleRate + padding);
    }
    if (f.length < 4) return std::nullopt;
    return f;
}

std::optional<AudioHeaderInfo> readMp3(Bytes b, std::string& error) {
    std::size_t at = 0;
    // An ID3v2 tag: "ID3", version, flags, size in four 7-bit bytes, footer flag.
    if (startsWith(b, 0, "ID3") && b.size() >= 10) {
        const std::size_t size = std::size_t(b[6] & 0x7F) << 21 | std::size_t(b[7] & 0x7F) << 14 |
                                 std::size_t(b[8] & 0x7F) << 7 | std::size_t(b[9] & 0x7F);
        at = 10 + size + ((b[5] & 0x10) ? 10 : 0);
    }
    // Some writers leave zero bytes before the first frame.
    while (at < b.size() && b[at] == 0) ++at;
    const std::optional<Mp3Frame> first = mp3FrameAt(b, at);
    if (!first) return fail(error, "no MP3 frame");
    // A Xing or Info header in the first frame (after the side information)
    // counts the audio frames that follow it.
    const std::size_t sideInfo = first->mpeg1 ? (first->mono ? 17 : 32) : (first->mono ? 9 : 17);
    const std::size_t tag = at + 4 + sideInfo;
    if ((startsWith(b, tag, "Xing") || startsWith(b, tag, "Info")) && tag + 12 <= b.size() && (be32(b, tag + 4) & 1)) {
        const std::uint64_t frames = be32(b, tag + 8);
        if (frames == 0) return fail(error, "no samples");
        return AudioHeaderInfo{first->sampleRate, frames * static_cast<std::uint64_t>(first->samples)};
    }
    std::uint64_t samples = 0;
    while (const std::optional<Mp3Frame> f = mp3FrameAt(b, at)) {
        if (f->sampleRate != first->sampleRate || at + f->length > b.size()) break;  // a cut-off last frame plays no samples
        samples += static_cast<std::uint64_t>(f->samples);
        at += f->length;
    }
    if (samples == 0) return fail(error, "no samples");
    return AudioHeaderInfo{first->sampleRate, samples};
}

}  // namespace

std::optional<AudioHeaderInfo> readAudioHeaders(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) return fail(error, "no data");
    if (startsWith(bytes, 0, "RIFF")) {
        if (!startsWith(bytes, 8, "WAVE")) return fail(error, "RIFF file is not WAVE");
        return readWav(bytes, error);
    }
    if (startsWith(bytes, 0, "OggS")) return readOgg(bytes, error);
    if (startsWith(bytes, 0, "ID3") || mp3FrameAt(bytes, 0)) return readMp3(bytes, error);
    return fail(error, "not a WAV, Ogg Vorbis or MP3 file");
}

}  // namespace engine
