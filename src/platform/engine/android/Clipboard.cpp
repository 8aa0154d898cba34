/*
 * Gives text copy and paste through an installed Clipboard or, without one, through SDL when a
 * real video driver runs and through MemoryClipboard otherwise.
 */
#include "engine/android/Clipboard.h"

#include <SDL.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/ServiceSlot.h"

namespace engine {
namespace {

ServiceSlot<Clipboard>& slot() {
    static ServiceSlot<Clipboard> clipboard;
    return clipboard;
}

// SDL's dummy and offscreen drivers have no desktop clipboard behind them, so they count as no
// video.
bool sdlVideoOnRealDriver() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

Clipboard& Clipboard::current() {
    return slot().currentOr([]() -> Clipboard& {
        if (sdlVideoOnRealDriver()) {
            static SdlClipboard sdl;
            return sdl;
        }
        static MemoryClipboard memory;
        return memory;
    });
}

void Clipboard::install(std::shared_ptr<Clipboard> clipboard) { slot().install(std::move(clipboard)); }

void SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) Log::warning(std::string("Clipboard write failed: ") + SDL_GetError());
}

std::string SdlClipboard::text() const {
    char* raw = SDL_GetClipboardText();
    // Copied before SDL_free(), because SDL hands over a buffer the caller must release; null
    // becomes an empty string.
    std::string out = raw ? raw : "";
    SDL_free(raw);
    return out;
}

}  // namespace engine
