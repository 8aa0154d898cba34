#pragma once
// The headless runner's views of the UI: `screenshot NAME` writes the last
// drawn frame as PNG (drawing one first when nothing was drawn yet, or always
// when the UI renderer does not draw every frame), texts
// are read from Text components, and `dump` shows each UI object's rectangle
// in canvas units of its root canvas (bottom-left origin, as tap-at uses).
#include <optional>
#include <string>

#include "engine/math/Rect.h"

namespace engine {

class GameObject;
class UIRenderer;
namespace headless {
class WorldRunnerHost;
}

class HeadlessCapture {
public:
    // Sets the screenshot, textOf and canvasRectOf hooks of the host.
    static void install(headless::WorldRunnerHost& host, UIRenderer& ui);

    static std::optional<std::string> textOf(const GameObject& object);
    // nullopt for objects without a RectTransform or outside any canvas.
    static std::optional<Rect> canvasRectOf(const GameObject& object);
};

}  // namespace engine
