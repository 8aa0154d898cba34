#pragma once
// The script runner's view of a World: frames on virtual time, objects found
// by selector among the roots of every loaded scene. Text reading, the
// rectangles shown by dump and the UI actions are supplied by the UI layer
// through the hooks below; without them those steps answer "not supported
// yet".
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
        // Press held for that many frames, then released.
        std::function<ActionResult(GameObject&, int)> longPress;
        // Press, a straight move by (dx, dy) canvas units over that many
        // frames, release.
        std::function<ActionResult(GameObject&, double, double, int)> swipe;
        std::function<ActionResult(const std::string&)> type;
        std::function<ActionResult(const std::string&)> screenshot;
    };

    explicit WorldRunnerHost(World& world, double frameSeconds = 1.0 / 60.0);

    Hooks& hooks() { return hooks_; }

    // The object at path, nullptr when missing. When several objects share the
    // path (pooled copies, same-named siblings), the first one active in the
    // hierarchy, else the first one.
    GameObject* resolve(const ObjectPath& path) const;
    // Every object the selector matches, in hierarchy order, any state.
    std::vector<GameObject*> select(const Selector& selector) const;
    // The one object the selector picks, or nullptr with *problem set.
    GameObject* selectOne(const Selector& selector, bool requireActive, std::string* problem) const;

    void runFrame() override;
    double frameSeconds() const override { return frameSeconds_; }
    double virtualSeconds() const override;
    bool quitRequested() const override;
    std::string activeSceneName() const override;
    std::vector<SelectorMatch> matches(const Selector& selector) const override;
    std::optional<std::string> problemSelectingOne(const Selector& selector, bool requireActive) const override;
    std::optional<std::string> textAt(const Selector& selector) const override;
    std::string dump(const Selector* selector) const override;
    std::string regionDump(const Selector& selector) const override;
    std::string dumpJson() const override;
    ActionResult tap(const Selector& selector) override;
    ActionResult tapAt(double x, double y) override;
    ActionResult drag(const Selector& selector, double x, double y) override;
    ActionResult longPress(const Selector& selector, double seconds) override;
    ActionResult swipe(const Selector& selector, double dx, double dy, double seconds) override;
    ActionResult type(const std::string& text) override;
    ActionResult screenshot(const std::string& pngPath) override;

    // "Root/Child/Leaf" of an object (names with spaces quoted).
    static std::string pathOf(const GameObject& object);

private:
    void dumpObject(const GameObject& object, int depth, std::string& out, size_t maxLines) const;
    int framesFor(double seconds) const;

    World& world_;
    double frameSeconds_;
    Hooks hooks_;
};

}  // namespace engine::headless
