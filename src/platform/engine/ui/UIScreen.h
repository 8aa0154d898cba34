#pragma once
// The screen the canvases cover, in pixels. It is the size of the renderer
// attached to the current world's UIRenderer; without one, the override set
// by setSize, else the settings display.screenWidth / display.screenHeight
// (default 1080 x 1920, the same settings the application's screen uses).
#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class UIScreen {
public:
    static Vector2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
    // The renderer's safe area (screen minus a simulated notch); the whole
    // screen without a renderer.
    static Rect safeArea();
    // Dots per inch as the device reports them: the setting display.dpi,
    // 0 when it is not given (devices that report nothing).
    static float dpi();

    // Overrides the size when no renderer is attached (tests, tools).
    static void setSize(std::optional<Vector2> size);
};

// Sets the screen size for a scope (tests).
class ScopedScreenSize {
public:
    explicit ScopedScreenSize(Vector2 size) { UIScreen::setSize(size); }
    ~ScopedScreenSize() { UIScreen::setSize(std::nullopt); }
    ScopedScreenSize(const ScopedScreenSize&) = delete;
    ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;
};

}  // namespace engine
