/*
 * Names the backend kind; anything but Sdl reads as silent.
 */
#include "engine/audio/AudioBackend.h"

namespace engine {

const char* audioBackendName(AudioBackendKind kind) {
    return kind == AudioBackendKind::Sdl ? "sdl" : "silent";
}

}  // namespace engine
