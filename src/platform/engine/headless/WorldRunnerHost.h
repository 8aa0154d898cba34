#pragma once
// The script runner's view of a World: frames on virtual time, objects found
// by path from the roots of every loaded scene. Text reading, the rectangles
// shown by dump and the UI actions are supplied by the UI layer through the
// hooks below; without them those steps answer "not supported yet".
#include <functional>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/headless/RunnerHost.h"
#include "engine/headless/ScriptParser.h"
#include "engine/math/Rect.h"

namespace engine::headless {

class WorldRunnerHost : public RunnerHost {
public:
    struct Hooks {
        // The text shown by the object's text component, nullopt when none.
        std::function<std::optional<std::string>(const GameObject&)> textOf;
        // The object's rectangle on the canvas, nullopt for non-UI objects.
        std::function<std::optional<Rect>(const GameObject&)> canvasRectOf;
        std::function<ActionResult(GameObject&)> tap;
        std::function<ActionResult(double, double)> tapAt;
        std::function<ActionResult(GameObject&, double, double)> drag;
        std::function<ActionResult(const std::string&)> type;
        std::function<ActionResult(const std::string&)> screenshot;
    };

    explicit WorldRunnerHost(World& world, double frameSeconds = 1.0 / 60.0);

    Hooks& hooks() { return hooks_; }

    // The object at path, nullptr when missing. When several objects share the
    // path (pooled copies, same-named siblings), the first one active in the
    // hierarchy, else the first one.
    GameObject* resolve(const ObjectPath& path) const;

    void runFrame() override;
    double frameSeconds() const override { return frameSeconds_; }
    double virtualSeconds() const override;
    bool quitRequested() const override;
    std::string activeSceneName() const override;
    bool exists(const ObjectPath& path) const override { return resolve(path) != nullptr; }
    bool activeInHierarchy(const ObjectPath& path) const override;
    std::optional<std::string> textAt(const ObjectPath& path) const override;
    std::string dump(const ObjectPath& path) const override;
    ActionResult tap(const ObjectPath& path) override;
    ActionResult tapAt(double x, double y) override;
    ActionResult drag(const ObjectPath& path, double x, double y) override;
    ActionResult type(const std::string& text) override;
    ActionResult screenshot(const std::string& pngPath) override;

private:
    void dumpObject(const GameObject& object, int depth, std::string& out) const;

    World& world_;
    double frameSeconds_;
    Hooks hooks_;
};

}  // namespace engine::headless
