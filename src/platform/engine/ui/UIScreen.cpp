/*
 * Reports screen measurements by asking the current world's renderer first and falling back to
 * other sources. The renderer is looked up on each call, so answers follow a change of world or
 * renderer; the override is shared by the whole process.
 */
#include "engine/ui/UIScreen.h"

#include "engine/base/Settings.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
std::optional<Vector2>& overrideSize() {
    static std::optional<Vector2> size;
    return size;
}

Renderer* currentRenderer() {
    UIRenderer* ui = UIRenderer::find(World::current());
    return ui ? ui->renderer() : nullptr;
}
}  // namespace

Vector2 UIScreen::size() {
    if (Renderer* r = currentRenderer()) return {static_cast<float>(r->width()), static_cast<float>(r->height())};
    if (overrideSize()) return *overrideSize();
    auto& s = Settings::global();
    return {static_cast<float>(s.getInt("display.screenWidth", 1080)),
            static_cast<float>(s.getInt("display.screenHeight", 1920))};
}

Rect UIScreen::safeArea() {
    if (Renderer* r = currentRenderer()) return r->safeArea();
    Vector2 s = size();
    // This point is reached without a renderer, so size() yields the override or the settings: 800
    // by 600 gives {0, 0, 800, 600}.
    return {0, 0, s.x, s.y};
}

float UIScreen::dpi() {
    try {
        return static_cast<float>(Settings::global().getDouble("display.dpi", 0));
    } catch (const SettingsError&) {
        return 0;
    }
}

void UIScreen::setSize(std::optional<Vector2> size) { overrideSize() = size; }

}  // namespace engine
