#pragma once
// What the script runner needs from a running world. The engine's world
// implements it; tests can implement it with a small fake.
#include <optional>
#include <string>
#include <vector>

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
    virtual bool exists(const ObjectPath& path) const = 0;
    virtual bool activeInHierarchy(const ObjectPath& path) const = 0;
    // The text of the text component at path or of its first text child;
    // nullopt when there is no object or no text.
    virtual std::optional<std::string> textAt(const ObjectPath& path) const = 0;
    // The object tree under path (all roots when path is empty).
    virtual std::string dump(const ObjectPath& path) const = 0;

    virtual ActionResult tap(const ObjectPath& path) = 0;
    virtual ActionResult tapAt(double x, double y) = 0;
    virtual ActionResult drag(const ObjectPath& path, double x, double y) = 0;
    virtual ActionResult type(const std::string& text) = 0;
    virtual ActionResult screenshot(const std::string& pngPath) = 0;
};

}  // namespace engine::headless
