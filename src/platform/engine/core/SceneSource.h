#pragma once
// Where scene content comes from. read() is called during activation, before
// anything of the old scene is destroyed; it either fails with a message (the
// old scene stays) or returns a build function. build() runs after the old
// scenes are gone, with the new scene active: it creates the root objects
// with GameObject::create (their callbacks run once the whole scene is built).
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct SceneContent {
    std::string error;             // non-empty on failure
    std::function<void()> build;   // set on success

    bool ok() const { return error.empty() && static_cast<bool>(build); }
    static SceneContent failure(std::string message) { return {std::move(message), {}}; }
    static SceneContent success(std::function<void()> build) { return {{}, std::move(build)}; }
};

// Work a source starts when a load is requested, so that reading the scene
// later finds its content at hand (pictures decoded on worker threads).
class ScenePreparation {
public:
    virtual ~ScenePreparation() = default;
    // 0..1; 1 once ready.
    virtual float progress() const = 0;
    virtual bool ready() const = 0;
    // Blocks until ready.
    virtual void wait() = 0;
    // Called in the frame after the scene was read and built (or failed), so
    // that the handlers of its completion can use what was prepared: drops
    // what was prepared and not used.
    virtual void finished() {}
};

class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Called when a load is requested; nullptr (the default) reads at once.
    virtual std::shared_ptr<ScenePreparation> prepare(const std::string& /*address*/) { return nullptr; }
    virtual SceneContent read(const std::string& address) = 0;
};

// Scenes built by code, by address; unknown addresses go to `fallback` when
// one is set, otherwise fail with "Scene not found: " + address.
class CodeSceneSource : public SceneSource {
public:
    explicit CodeSceneSource(std::shared_ptr<SceneSource> fallback = nullptr) : fallback_(std::move(fallback)) {}

    void add(const std::string& address, std::function<void()> build) { scenes_[address] = std::move(build); }
    SceneContent read(const std::string& address) override;

private:
    std::map<std::string, std::function<void()>> scenes_;
    std::shared_ptr<SceneSource> fallback_;
};

}  // namespace engine
