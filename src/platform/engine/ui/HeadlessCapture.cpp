/*
 * Gives the headless runner its access to the UI by installing hooks for text, canvas rectangles
 * and screenshots. The first two only look at the object passed in. The screenshot hook keeps a
 * pointer to the UI renderer, which must outlive any use of that hook.
 */
#include "engine/ui/HeadlessCapture.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/headless/WorldRunnerHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

std::optional<std::string> HeadlessCapture::textOf(const GameObject& object) {
    if (const Text* t = object.getComponent<Text>()) return t->text();
    return std::nullopt;
}

std::optional<Rect> HeadlessCapture::canvasRectOf(const GameObject& object) {
    RectTransform* rt = object.rectTransform();
    if (!rt) return std::nullopt;
    const Canvas* canvas = nullptr;
    // Stops at the nearest enabled canvas, then takes its root, whose scale factor is used below.
    for (const GameObject* o = &object; o && !canvas; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled()) canvas = c->rootCanvas();
    if (!canvas) return std::nullopt;
    const float s = canvas->scaleFactor();
    // A width of 300 in world space under a scale factor of 2 becomes 150 canvas units.
    const Rect world = rt->getWorldRect();
    return Rect::fromMinMax(world.min() / s, world.max() / s);
}

void HeadlessCapture::install(headless::WorldRunnerHost& host, UIRenderer& ui) {
    auto& hooks = host.hooks();
    hooks.textOf = [](const GameObject& o) { return textOf(o); };
    hooks.canvasRectOf = [](const GameObject& o) { return canvasRectOf(o); };
    UIRenderer* target = &ui;
    hooks.screenshot = [target](const std::string& path) {
        if (!target->renderer()) return headless::ActionResult::failed("no renderer to take a screenshot from");
        // Exceptions from drawing or writing become a failed action result instead of leaving the
        // hook.
        try {
            if (!target->drawsEveryFrame() || target->renderer()->framesDrawn() == 0) target->drawFrame();
            target->screenshot(path);
        } catch (const std::exception& e) {
            return headless::ActionResult::failed(e.what());
        }
        return headless::ActionResult::done();
    };
}

}  // namespace engine
