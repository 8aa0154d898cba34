#pragma once
// The process-wide SDL_mixer device. SDL_mixer has one global output, so one
// owner (the audio system) opens it at a time. Clips are decoded into the
// opened device's sample format, which is fixed to 44100 Hz, stereo, 16 bit.
#include <string>

namespace engine {

struct MixerFormat {
    int frequency = 0;
    int channels = 0;
    int bytesPerSample = 0;

    int bytesPerSecond() const { return frequency * channels * bytesPerSample; }
};

class MixerDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Opens SDL audio and the mixer; `dummyDriver` selects SDL's dummy output
    // (no device, nothing heard). On failure returns false and fills `error`;
    // nothing stays open. Throws AudioError when the mixer is already open.
    static bool open(bool dummyDriver, std::string& error);
    static void close();
    static bool isOpen();
    static MixerFormat format();
    // The SDL audio driver in use ("dummy", "pulseaudio", ...), empty when closed.
    static std::string driverName();
};

}  // namespace engine
