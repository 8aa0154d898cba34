/*
 * Opens and closes the SDL audio subsystem and the mixer as one unit and remembers the resulting
 * sample format for the whole process. Opening goes through subsystem, decoders and device in that
 * order, and a failure undoes the steps already taken. The open flag and the format change
 * together, so the format is all zeros while closed.
 */
#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioError.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

bool g_open = false;
MixerFormat g_format;

constexpr int kChunkSize = 1024;
constexpr int kInitialMixChannels = 16;

}  // namespace

bool MixerDevice::open(bool dummyDriver, std::string& error) {
    if (g_open) {
        throw AudioError("the audio device is already open");
    }
    // The hint is in force only around the initialisation and is reset right after, so it does not
    // influence later ones.
    if (dummyDriver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (dummyDriver) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (initResult != 0) {
        error = SDL_GetError();
        return false;
    }

    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    const int got = Mix_Init(wanted);
    // A missing decoder is only a warning: the device still opens, and WAV clips need neither
    // library.
    if ((got & wanted) != wanted) {
        Log::warning(std::string("AUDIO_DECODERS_MISSING ") + Mix_GetError());
    }

    // No format changes allowed: SDL converts to the hardware, so every clip
    // decodes to the same format whichever device is behind it.
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize, nullptr, 0) != 0) {
        // The message is copied before the cleanup calls, which could replace it.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The bit size becomes bytes: 16 / 8 = 2 per sample, hence 4 per stereo frame.
    g_format = MixerFormat{frequency, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)};
    Mix_AllocateChannels(kInitialMixChannels);
    g_open = true;
    return true;
}

void MixerDevice::close() {
    if (!g_open) {
        return;
    }
    // Channel -1 means all of them; playback ends before the device goes away.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
    g_format = MixerFormat{};
}

bool MixerDevice::isOpen() { return g_open; }

MixerFormat MixerDevice::format() { return g_format; }

std::string MixerDevice::driverName() {
    if (!g_open) {
        return {};
    }
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace engine
