#pragma once
// What the script runner needs from a running world. The engine's world
// implements it; tests can implement it with a small fake.
#include <optional>
#include <string>
#include <vector>

#include "engine/headless/Selector.h"

namespace engine::headless {

using ObjectPath = std::vector<std::string>;

// The outcome of a step that acts on the UI.
struct ActionResult {
    enum class Kind { Done, Failed, Unsupported } kind = Kind::Done;
    std::string message;
    static ActionResult done() { return {}; }
    static ActionResult failed(std::string m) { return {Kind::Failed, std::move(m)}; }
    static ActionResult unsupported(std::string m) { return {Kind::Unsupported, std::move(m)}; }
};

// One object a selector matched.
struct SelectorMatch {
    std::string path;  // names from the root, formatted
    bool active = false;
};

class RunnerHost {
public:
    virtual ~RunnerHost() = default;

    // Runs one frame of the fixed virtual frame time.
    virtual void runFrame() = 0;
    virtual double frameSeconds() const = 0;
    // Unscaled virtual time of every frame run so far, by the runner or
    // inside a tap, drag or typing step.
    virtual double virtualSeconds() const = 0;
    virtual bool quitRequested() const = 0;

    virtual std::string activeSceneName() const = 0;
    // Every object the selector matches, in hierarchy order, inactive ones
    // included (a plain path: every object at that path).
    virtual std::vector<SelectorMatch> matches(const Selector& selector) const = 0;
    // Why the selector does not pick exactly one object (nullopt when it
    // does): nothing matches, several do, or a plain path's object is
    // missing or inactive (with requireActive). Lists the candidates.
    virtual std::optional<std::string> problemSelectingOne(const Selector& selector, bool requireActive) const = 0;
    // The text of the selected object's text component or of its first
    // text child; nullopt when there is none.
    virtual std::optional<std::string> textAt(const Selector& selector) const = 0;
    // The object tree under the selected object (all roots when null), one
    // object a line: name, state, components, rect, text.
    virtual std::string dump(const Selector* selector) const = 0;
    // The part of the tree a failing selector was looking at.
    virtual std::string regionDump(const Selector& /*selector*/) const { return dump(nullptr); }
    // The whole tree as JSON ("null" when not available).
    virtual std::string dumpJson() const { return "null"; }

    virtual ActionResult tap(const Selector& selector) = 0;
    virtual ActionResult tapAt(double x, double y) = 0;
    virtual ActionResult drag(const Selector& selector, double x, double y) = 0;
    virtual ActionResult longPress(const Selector& selector, double seconds) = 0;
    virtual ActionResult swipe(const Selector& selector, double dx, double dy, double seconds) = 0;
    virtual ActionResult type(const std::string& text) = 0;
    virtual ActionResult screenshot(const std::string& pngPath) = 0;
};

}  // namespace engine::headless
