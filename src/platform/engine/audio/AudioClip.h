#pragma once
// A sound (WAV, OGG or MP3), shared between whoever plays it. With the SDL
// mixer open, clips decode into its format; with only the silent backend
// open, a clip is its length read from the file's headers (nothing plays it,
// so nothing is decoded). An audio system must be open when one is loaded;
// the clip itself may outlive it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Throws AudioError naming the clip when the bytes cannot be decoded, hold
    // no samples, or no audio system is open.
    static std::shared_ptr<AudioClip> fromBytes(std::string name, std::span<const std::uint8_t> bytes);
    // The length from the file's headers alone, no samples (AudioHeaders.h).
    // Throws AudioError naming the clip when the headers are broken.
    static std::shared_ptr<AudioClip> fromHeaders(std::string name, std::span<const std::uint8_t> bytes);
    // The clip's name is the file name without folder and extension.
    static std::shared_ptr<AudioClip> fromFile(const std::string& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Length in seconds of one play-through.
    double length() const { return length_; }
    // Sample frames at frequency(): the device's rate when decoded, the
    // file's own otherwise.
    std::size_t frames() const { return frames_; }
    int frequency() const { return frequency_; }
    bool decoded() const { return chunk_ != nullptr; }

    // The decoded samples; null for a clip read from its headers.
    Mix_Chunk* chunk() const { return chunk_; }

private:
    AudioClip(std::string name, Mix_Chunk* chunk);
    AudioClip(std::string name, int frequency, std::size_t frames);

    std::string name_;
    Mix_Chunk* chunk_;
    std::size_t frames_ = 0;
    int frequency_ = 0;
    double length_ = 0.0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
