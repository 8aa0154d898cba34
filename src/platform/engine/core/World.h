#pragma once
// The engine's object world and frame loop. A frame runs these passes:
//   BeginFrame       clocks advance (delta capped at FrameClock::maximumDeltaTime)
//   SceneActivation  a requested scene load is activated
//   Start            start() of every component pending start
//   Input            (hooks: pointer and key events)
//   Update           update() of started, enabled components on active objects
//   Routines         routines whose wait is satisfied resume
//   Tween            (hooks: tween engine)
//   LateUpdate       lateUpdate()
//   Destruction      deferred destruction
//   Layout, Draw     (hooks: UI layout, meshes, drawing)
//   EndFrame         (hooks) then the quit notification if one was requested
// Hooks registered for a pass run after the pass's own work. After every pass
// from Start on, components that became enabled during it get start() at
// once, so a component created during a frame starts in that frame; it gets
// its first update and late update in the next frame (components started
// after the Update pass began get no late update in that frame).
//
// One World is current at a time (the last one constructed); GameObject::create,
// Time and the free functions below use it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/SceneSource.h"

namespace engine {

class Component;
class GameObject;
class Object;

enum class FramePass {
    BeginFrame,
    SceneActivation,
    Start,
    Input,
    Update,
    Routines,
    Tween,
    LateUpdate,
    Destruction,
    Layout,
    Draw,
    EndFrame,
};
const char* framePassName(FramePass pass);

class World {
public:
    explicit World(ClockMode mode = ClockMode::Manual);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    // The current world; throws std::logic_error when there is none.
    static World& require();

    // ---- frame loop
    // One frame. Manual clock: `delta` seconds of virtual time pass (negative:
    // one frame at the target frame rate, 1/60 s when unlimited). Real-time
    // clock: a negative delta measures the time since the last frame.
    void runFrame(double delta = -1);
    void step(double delta) { runFrame(delta); }
    void runFrames(int count, double delta = -1);
    // Runs frames of `delta` until `seconds` of unscaled time have passed.
    void runFor(double seconds, double delta = 1.0 / 60.0);
    // Real-time loop: frames paced to the target frame rate until quit.
    void run();

    FrameClock& clock() { return clock_; }
    const FrameClock& clock() const { return clock_; }
    // -1 (the default) means unlimited.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool inFrame() const { return inFrame_; }
    FramePass currentPass() const { return pass_; }

    // Hooks for other modules; ids start at 1. Exceptions are logged.
    int addPassHook(FramePass pass, std::function<void()> hook);
    void removePassHook(int id);

    // ---- application notifications
    // Requests the end of the run loop; onApplicationQuit and the quit
    // listeners run at the end of the current frame (at once outside a frame).
    void quit();
    bool quitRequested() const { return quitRequested_; }
    int addQuitListener(std::function<void()> listener);
    int addPauseListener(std::function<void(bool)> listener);
    int addFocusListener(std::function<void(bool)> listener);
    void removeListener(int id);
    // Sent by the front end (window minimised / restored, focus changes).
    void notifyPause(bool paused);
    void notifyFocus(bool focused);

    // ---- objects
    // Marks for destruction in this frame's destruction pass (the next frame's
    // when called outside a frame). Destroying a Transform is refused.
    void destroy(Object* object);
    // Destroys at once: onDisable for enabled active components, then onDestroy
    // for every component whose awake ran, over the whole subtree.
    void destroyImmediate(Object* object);
    // Deep copy of `original` under `parent` (a root of the active scene when
    // null), local placement kept. Ref fields pointing into the original are
    // re-pointed into the copy; awake/onEnable run for the active copy before
    // this returns. Components whose type has no copier are left out (error).
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Moves a root object into the persistent scene; non-roots: warning, no effect.
    void dontDestroyOnLoad(GameObject* object);
    // A new object in the inactive staging area: its components do not wake
    // until it is moved out with setParent. For building templates and copies.
    GameObject* createStaged(std::string name, bool ui = false);
    GameObject* stagingRoot() const { return stagingRoot_; }

    // ---- scenes
    Scene* activeScene() const { return activeScene_; }
    // Loaded scenes, the persistent one ("DontDestroyOnLoad") last.
    std::vector<Scene*> loadedScenes() const;
    Scene* persistentScene() const { return persistentScene_.get(); }
    void setSceneSource(std::shared_ptr<SceneSource> source) { sceneSource_ = std::move(source); }
    SceneSource* sceneSource() const { return sceneSource_.get(); }
    // Replace-all load. Returns at once and starts the source's preparation;
    // in the SceneActivation pass of the next frame whose preparation is
    // ready (loads stay in request order) the content is read; on success the old scenes' objects are
    // destroyed (except persistent ones), the new scene is built and woken,
    // and then the operation succeeds. Read errors fail the operation and keep
    // the old scene. On a manual clock the next frame waits for the
    // preparation, so a run on virtual time sees the same frames on any
    // machine; on real time frames go on (the loading screen moves) meanwhile.
    std::shared_ptr<SceneLoadOperation> loadScene(const std::string& address);

    RoutineScheduler& routines() { return routines_; }

    // Number of live objects (tests, benchmarks).
    size_t objectCount() const { return liveObjects_; }

private:
    friend class GameObject;
    friend class Component;

    struct Hook {
        int id;
        FramePass pass;
        std::function<void()> fn;
    };
    struct Listener {
        int id;
        std::function<void()> quit;
        std::function<void(bool)> pause;
        std::function<void(bool)> focus;
    };

    // Life cycle.
    void awakeComponent(Component* c);
    void enableComponent(Component* c);
    void disableComponent(Component* c);
    void refreshActivation(GameObject* top);
    void flushStarts();
    void queueStart(Component* c);
    void destroyObjectNow(GameObject* go);
    void destroyComponentNow(Component* c);
    void destroyRoots(Scene& scene);
    void runDestructionPass();
    void runUpdates(bool late);
    void compactUpdateLists();
    void runHooks(FramePass pass);
    void enterPass(FramePass pass) { pass_ = pass; }
    void activatePendingScenes();
    void deliverQuit();
    template <class F>
    void forEachAwakeActiveComponent(F&& f);
    GameObject* copyTree(const GameObject& src, GameObject* parentCopy, std::vector<std::pair<const Object*, Object*>>& map);

    FrameClock clock_;
    RoutineScheduler routines_;
    int targetFrameRate_ = -1;
    bool inFrame_ = false;
    FramePass pass_ = FramePass::EndFrame;
    uint64_t updatePass_ = 0;

    std::vector<Component*> updateList_;
    std::vector<Component*> lateUpdateList_;
    bool listsHaveHoles_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Object>> destroyQueue_;

    // Lists reused by refreshActivation, one set per nesting level (callbacks
    // may activate other objects), so that showing and hiding an object does
    // not allocate once the lists have grown.
    struct ActivationScratch {
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
    };
    std::vector<std::unique_ptr<ActivationScratch>> activationScratch_;
    size_t activationDepth_ = 0;

    std::vector<Hook> hooks_;
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;

    std::vector<std::shared_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    std::shared_ptr<Scene> persistentScene_;
    std::shared_ptr<Scene> stagingScene_;
    GameObject* stagingRoot_ = nullptr;
    std::shared_ptr<SceneSource> sceneSource_;
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> operation;
        std::shared_ptr<ScenePreparation> preparation;
    };
    std::vector<PendingLoad> pendingLoads_;
    std::vector<std::shared_ptr<ScenePreparation>> finishedPreparations_;
    std::shared_ptr<SceneLoadOperation::LateCallbackQueue> lateSceneCallbacks_ =
        std::make_shared<SceneLoadOperation::LateCallbackQueue>();
    World* previous_ = nullptr;
    size_t liveObjects_ = 0;
};

// Shorthands on the current World.
void destroy(Object* object);
void destroyImmediate(Object* object);
GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
void dontDestroyOnLoad(GameObject* object);

}  // namespace engine
