/*
 * Runs the engine's frame: runFrame() walks a fixed series of passes, calling component callbacks
 * and the hooks registered for each pass. Components come to life through refreshActivation() and
 * leave through the destroy queue or destroyImmediate(). Callbacks can change the very lists being
 * walked, so update slots are nulled rather than erased, Refs are checked again after callbacks,
 * and queues are moved out before they are worked off. Scene loads wait in pendingLoads_ for the
 * activation pass, while copies and staged objects sit under an inactive root until they are moved
 * out.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The World that static access resolves to. A new World takes this place and remembers the one
// before it, so Worlds nest like a stack.
World* currentWorld = nullptr;

// Keeps an exception in one component's callback from ending the pass for the others: it is logged
// with the type and callback name, then dropped.
template <class F>
void guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::error("Exception in " + c->typeName() + "." + what + ": " + e.what());
    } catch (...) {
        Log::error("Exception in " + c->typeName() + "." + what);
    }
}
}  // namespace

const char* framePassName(FramePass pass) {
    switch (pass) {
        case FramePass::BeginFrame: return "BeginFrame";
        case FramePass::SceneActivation: return "SceneActivation";
        case FramePass::Start: return "Start";
        case FramePass::Input: return "Input";
        case FramePass::Update: return "Update";
        case FramePass::Routines: return "Routines";
        case FramePass::Tween: return "Tween";
        case FramePass::LateUpdate: return "LateUpdate";
        case FramePass::Destruction: return "Destruction";
        case FramePass::Layout: return "Layout";
        case FramePass::Draw: return "Draw";
        case FramePass::EndFrame: return "EndFrame";
    }
    return "?";
}

// Starts with one unnamed empty scene, so activeScene_ is set before any load. The staging root is
// inactive and lives in a scene of its own that loadedScenes() leaves out, so what is parented to
// it stays asleep and gets no notifications.
World::World(ClockMode mode) : clock_(mode), routines_(*this) {
    previous_ = currentWorld;
    currentWorld = this;
    scenes_.push_back(std::make_shared<Scene>("", ""));
    activeScene_ = scenes_.back().get();
    persistentScene_ = std::make_shared<Scene>("DontDestroyOnLoad", "");
    stagingScene_ = std::make_shared<Scene>("", "");
    stagingRoot_ = new GameObject(this, "(staging)", false);
    stagingRoot_->activeSelf_ = false;
    stagingRoot_->scene_ = stagingScene_.get();
    stagingScene_->roots_.push_back(stagingRoot_);
}

// Destroys the scenes before giving up the place as current World, because onDisable() and
// onDestroy() run here and may use static access.
World::~World() {
    for (auto& p : finishedPreparations_) p->finished();
    for (auto& load : pendingLoads_)
        if (load.preparation) load.preparation->finished();
    inFrame_ = false;
    for (auto& s : scenes_) destroyRoots(*s);
    destroyRoots(*persistentScene_);
    destroyRoots(*stagingScene_);
    routines_.stopAll();
    if (currentWorld == this) currentWorld = previous_;
}

World* World::current() { return currentWorld; }

World& World::require() {
    if (!currentWorld) throw std::logic_error("No engine World exists");
    return *currentWorld;
}

// ---------------------------------------------------------------- frame loop

void World::runFrame(double delta) {
    // A nested call would run the passes again from inside a callback, over lists that are already
    // being walked.
    if (inFrame_) {
        Log::error("runFrame called inside a frame; ignored");
        return;
    }
    // Static access from callbacks has to reach this World, even if another one is current outside
    // the frame.
    World* saved = currentWorld;
    currentWorld = this;
    inFrame_ = true;
    // With a manual clock a negative delta stands for one frame at the target rate: a target of 30
    // gives about 0.0333 s, no target gives 1/60 s.
    if (delta < 0 && clock_.mode() == ClockMode::Manual) delta = 1.0 / (targetFrameRate_ > 0 ? targetFrameRate_ : 60);

    FrameStats& stats = FrameStats::global();
    stats.beginFrame();
    enterPass(FramePass::BeginFrame);
    clock_.beginFrame(delta);
    runHooks(FramePass::BeginFrame);

    // Comes before Start and Update, so components of a scene built here get start() and their
    // first update() in this same frame.
    enterPass(FramePass::SceneActivation);
    activatePendingScenes();
    runHooks(FramePass::SceneActivation);

    enterPass(FramePass::Start);
    flushStarts();
    runHooks(FramePass::Start);
    // Hooks may have enabled components; flushing again starts these before the next pass. The
    // later passes do the same after their hooks.
    flushStarts();

    enterPass(FramePass::Input);
    runHooks(FramePass::Input);
    flushStarts();

    enterPass(FramePass::Update);
    // Raised before the updates, so components started earlier in this frame carry a smaller
    // number and take part at once.
    ++updatePass_;
    runUpdates(false);
    runHooks(FramePass::Update);
    flushStarts();

    enterPass(FramePass::Routines);
    routines_.runPass();
    runHooks(FramePass::Routines);
    flushStarts();

    enterPass(FramePass::Tween);
    runHooks(FramePass::Tween);
    flushStarts();

    enterPass(FramePass::LateUpdate);
    runUpdates(true);
    runHooks(FramePass::LateUpdate);
    flushStarts();

    enterPass(FramePass::Destruction);
    // Objects given to destroy() in the earlier passes go here, ahead of Layout and Draw.
    runDestructionPass();
    runHooks(FramePass::Destruction);
    flushStarts();

    stats.endUpdate();
    enterPass(FramePass::Layout);
    runHooks(FramePass::Layout);
    stats.endLayout();
    enterPass(FramePass::Draw);
    runHooks(FramePass::Draw);
    flushStarts();

    enterPass(FramePass::EndFrame);
    runHooks(FramePass::EndFrame);
    // No pass is walking the lists now, so components may change slots.
    compactUpdateLists();
    stats.endFrame(activeScene_ ? std::string_view(activeScene_->name()) : std::string_view());
    inFrame_ = false;
    // inFrame_ is already false here, so a quit asked for in the middle of a frame is delivered
    // only after its passes are through.
    if (quitRequested_ && !quitDelivered_) deliverQuit();
    currentWorld = saved ? saved : this;
}

void World::runFrames(int count, double delta) {
    for (int i = 0; i < count; ++i) runFrame(delta);
}

void World::runFor(double seconds, double delta) {
    // The 1e-9 absorbs rounding in the summed deltas: ten steps of 0.1 add up to just under 1.0,
    // which would otherwise cost an eleventh frame.
    double end = clock_.unscaledTime() + seconds - 1e-9;
    while (clock_.unscaledTime() < end && !quitRequested_) runFrame(delta);
}

void World::run() {
    using clock = std::chrono::steady_clock;
    while (!quitRequested_) {
        auto begin = clock::now();
        runFrame();
        // Sleeps off the rest of the frame's budget: at a target of 60, a frame that took 5 ms
        // sleeps about 11.7 ms. A target of zero or less runs without pause.
        if (targetFrameRate_ > 0) {
            auto budget = std::chrono::duration<double>(1.0 / targetFrameRate_);
            auto spent = clock::now() - begin;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }
}

int World::addPassHook(FramePass pass, std::function<void()> hook) {
    int id = nextId_++;
    hooks_.push_back({id, pass, std::move(hook)});
    return id;
}

// Only clears the function, because runHooks() may be walking hooks_ by index at this moment and
// erasing would shift the entries. The empty ones are erased after the EndFrame hooks.
void World::removePassHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.fn = nullptr;
}

void World::runHooks(FramePass pass) {
    // The size is read again each round, so a hook added for the running pass still runs in it.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].pass != pass || !hooks_[i].fn) continue;
        auto fn = hooks_[i].fn;  // the hook may add or remove hooks
        try {
            fn();
        } catch (const std::exception& e) {
            Log::error(std::string("Exception in ") + framePassName(pass) + " hook: " + e.what());
        }
    }
    if (pass == FramePass::EndFrame)
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& h) { return !h.fn; }), hooks_.end());
}

void World::runUpdates(bool late) {
    std::vector<Component*>& list = late ? lateUpdateList_ : updateList_;
    // Walks by index because a callback that enables a component appends to this list, which may
    // reallocate it.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // Skips holes and components that have not started before this pass. With updatePass_ at
        // 5, one started in this frame's Start pass holds 4 and runs; one started after the
        // updates holds 5 and waits for the next frame, for lateUpdate() too, so its first
        // update() comes first.
        if (!c || !c->started_ || c->startedAtUpdatePass_ >= updatePass_) continue;
        if (late)
            guarded(c, "lateUpdate", [c] { c->lateUpdate(); });
        else
            guarded(c, "update", [c] { c->update(); });
    }
}

// Closes the holes left by disableComponent(), keeping the order, and rewrites each slot, which
// must match the component's index. [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
void World::compactUpdateLists() {
    if (!listsHaveHoles_) return;
    listsHaveHoles_ = false;
    auto compact = [](std::vector<Component*>& list, bool late) {
        size_t out = 0;
        for (Component* c : list) {
            if (!c) continue;
            (late ? c->lateUpdateSlot_ : c->updateSlot_) = static_cast<int32_t>(out);
            list[out++] = c;
        }
        list.resize(out);
    };
    compact(updateList_, false);
    compact(lateUpdateList_, true);
}

// ---------------------------------------------------------------- life cycle

void World::awakeComponent(Component* c) {
    // Set before the call, so that an activation change made inside awake() does not run it a
    // second time.
    c->awoken_ = true;
    guarded(c, "awake", [c] { c->awake(); });
}

// The live flag and the list slots are set before onEnable(), so a callback that disables the
// component again finds complete state to undo. The Ref tells whether the component outlived the
// callback; only a live one that has never started is queued for start().
void World::enableComponent(Component* c) {
    c->live_ = true;
    if (c->wantsUpdate_ && c->updateSlot_ < 0) {
        c->updateSlot_ = static_cast<int32_t>(updateList_.size());
        updateList_.push_back(c);
    }
    if (c->wantsLateUpdate_ && c->lateUpdateSlot_ < 0) {
        c->lateUpdateSlot_ = static_cast<int32_t>(lateUpdateList_.size());
        lateUpdateList_.push_back(c);
    }
    Ref<Component> ref(c);
    guarded(c, "onEnable", [c] { c->onEnable(); });
    if (ref && c->live_ && !c->started_) queueStart(c);
}

// Leaves a null in the update lists instead of erasing, since a pass may be walking them and the
// slots of later components would no longer match. live_ is cleared before onDisable(), so code
// that tests it from within the callback does not disable twice.
void World::disableComponent(Component* c) {
    c->live_ = false;
    if (c->updateSlot_ >= 0) {
        updateList_[static_cast<size_t>(c->updateSlot_)] = nullptr;
        c->updateSlot_ = -1;
        listsHaveHoles_ = true;
    }
    if (c->lateUpdateSlot_ >= 0) {
        lateUpdateList_[static_cast<size_t>(c->lateUpdateSlot_)] = nullptr;
        c->lateUpdateSlot_ = -1;
        listsHaveHoles_ = true;
    }
    guarded(c, "onDisable", [c] { c->onDisable(); });
}

void World::queueStart(Component* c) {
    // Disabling and enabling again before the flush adds no second entry.
    if (c->startQueued_) return;
    c->startQueued_ = true;
    startQueue_.emplace_back(c);
}

void World::flushStarts() {
    // Starts may enable further components; they start in this same flush.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        if (!c) continue;
        c->startQueued_ = false;
        // Things may have changed while the component waited. One disabled meanwhile loses its
        // entry here, and enableComponent() queues it again later.
        if (c->started_ || !c->live_ || c->destroying_) continue;
        c->started_ = true;
        c->startedAtUpdatePass_ = updatePass_;
        guarded(c, "start", [c] { c->start(); });
    }
    startQueue_.clear();
}

// Brings the active flags of the subtree in line with the state computed for `top`, then runs the
// callbacks that follow from it. With no change in state it returns at once, so repeated calls
// cost little and trigger nothing.
void World::refreshActivation(GameObject* top) {
    bool now = top->computeActiveInHierarchy();
    if (now == top->activeInHierarchy_) return;
    // Callbacks can lead back into this method, so each nesting level takes scratch lists of its
    // own, kept for later calls. The unique_ptr keeps `scratch` valid when a deeper level grows
    // the outer vector.
    if (activationDepth_ == activationScratch_.size()) activationScratch_.push_back(std::make_unique<ActivationScratch>());
    ActivationScratch& scratch = *activationScratch_[activationDepth_++];
    // Empties the lists and gives the level back on leaving, also when an exception passes
    // through.
    struct Release {
        size_t& depth;
        ActivationScratch& scratch;
        ~Release() {
            scratch.objects.clear();
            scratch.components.clear();
            --depth;
        }
    } release{activationDepth_, scratch};

    // Flip the flags of the subtree first (parents before children), then
    // run the callbacks, checking again for changes made by earlier ones.
    std::vector<Ref<GameObject>>& changed = scratch.objects;
    struct Walk {
        static void run(GameObject* o, bool parentActive, bool rootLevel, bool now, std::vector<Ref<GameObject>>& out) {
            bool state = rootLevel ? now : (o->activeSelf_ && parentActive);
            // A subtree whose state stays the same is left alone: when a parent is activated, a
            // child with activeSelf_ false remains inactive, and so does what lies below it.
            if (state == o->activeInHierarchy_) return;
            o->activeInHierarchy_ = state;
            out.emplace_back(o);
            for (GameObject* c : o->children_) run(c, state, false, now, out);
        }
    };
    Walk::run(top, false, true, now, changed);

    std::vector<Ref<Component>>& comps = scratch.components;
    for (auto& ref : changed) {
        GameObject* o = ref.get();
        // An earlier callback may have destroyed this object or switched it back, in which case
        // the nested call has already dealt with it.
        if (!o || o->destroying_ || o->activeInHierarchy_ != now) continue;
        // A copy made of Refs, because the callbacks may add components to the object or destroy
        // some.
        comps.assign(o->components_.begin(), o->components_.end());
        for (auto& cref : comps) {
            Component* c = cref.get();
            if (!c || c->destroying_) continue;
            if (now) {
                if (!o->activeInHierarchy_) break;
                if (!c->awoken_) awakeComponent(c);
                // awake() may have destroyed, disabled or already enabled the component, or
                // deactivated its object, so the conditions are read anew.
                if (cref && o->activeInHierarchy_ && c->enabled_ && !c->live_ && !c->destroying_) enableComponent(c);
            } else {
                if (o->activeInHierarchy_) break;
                // disableComponent() does not stop routines, so it is done here, also for
                // components that are not live.
                routines_.stopOwnedBy(c);
                if (c->live_) disableComponent(c);
            }
        }
    }
}

// ---------------------------------------------------------------- destruction

void World::destroy(Object* object) {
    // Marks and queues only; the object stays usable until the Destruction pass. The flag keeps a
    // second request from adding another entry.
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go == stagingRoot_ || go->destroyQueued_ || go->destroying_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // The GameObject reaches its placement through transform_ without a check, so the
        // Transform has to live as long as the object.
        if (dynamic_cast<Transform*>(c)) {
            Log::error("Cannot destroy a Transform; destroy its GameObject instead");
            return;
        }
        if (c->destroyQueued_ || c->destroying_) return;
        c->destroyQueued_ = true;
    }
    destroyQueue_.emplace_back(object);
}

void World::destroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go != stagingRoot_) destroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::error("Cannot destroy a Transform; destroy its GameObject instead");
            return;
        }
        destroyComponentNow(c);
    }
}

void World::runDestructionPass() {
    // Callbacks may queue more while a batch runs, so this repeats until nothing is left and a
    // chain of destructions ends in one frame. If a parent and its child are both in the batch,
    // the child's Ref is empty once the parent is gone.
    while (!destroyQueue_.empty()) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : batch)
            if (Object* o = ref.get()) destroyImmediate(o);
    }
}

// Destruction callbacks may create new roots in the same scene; they go too.
void World::destroyRoots(Scene& scene) {
    // The limit ends the loop when callbacks keep creating a new root each time.
    for (int round = 0; round < 100 && !scene.roots_.empty(); ++round) {
        // Iterates over a copy, because destroyObjectNow() takes the root out of scene.roots_.
        auto roots = scene.roots_;
        for (GameObject* r : roots) destroyObjectNow(r);
    }
}

// Stops routines, disables, calls onDestroy() and then frees, in this order. Setting destroying_
// first turns a repeated call from a callback into a no-op. A component that was never awoken gets
// no onDestroy().
void World::destroyComponentNow(Component* c) {
    if (c->destroying_) return;
    c->destroying_ = true;
    routines_.stopOwnedBy(c);
    if (c->live_) disableComponent(c);
    if (c->awoken_) guarded(c, "onDestroy", [c] { c->onDestroy(); });
    GameObject* go = c->gameObject_;
    if (go && !go->destroying_) {
        auto& list = go->components_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        delete c;
    }
    // On an object under destruction the object deletes it with the rest.
}

void World::destroyObjectNow(GameObject* go) {
    if (go->destroying_) return;
    // Callbacks may add children or components to the dying tree; those are
    // given the same treatment in a further round.
    for (int round = 0; round < 100; ++round) {
        // The first round takes the whole tree, later ones only components not yet marked, that is
        // those added by callbacks.
        std::vector<GameObject*> all;
        go->collectTree(all);
        std::vector<Component*> fresh;
        for (GameObject* o : all) {
            o->destroying_ = true;
            for (Component* c : o->components_)
                if (!c->destroying_) fresh.push_back(c);
        }
        // No new components turned up, so the callbacks are finished and the tree can be taken
        // apart.
        if (fresh.empty()) break;
        // Separate loops keep the order across the tree: the whole round is marked and its
        // routines stopped before the first callback, and the onDisable() calls come before the
        // first onDestroy(), which can still reach its neighbours because nothing is freed yet.
        for (Component* c : fresh) c->destroying_ = true;
        for (Component* c : fresh) routines_.stopOwnedBy(c);
        for (Component* c : fresh)
            if (c->live_) disableComponent(c);
        for (Component* c : fresh)
            if (c->awoken_) guarded(c, "onDestroy", [c] { c->onDestroy(); });
    }

    // Detach from the parent or the scene, then free bottom-up.
    if (GameObject* parent = go->parent_) {
        parent->removeChild(go);
        // A parent that is being destroyed itself is not told about the loss of a child.
        if (!parent->destroying_ && parent != stagingRoot_) GameObject::notifyChildrenChanged(parent);
    } else if (go->scene_) {
        auto& roots = go->scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
        go->scene_ = nullptr;
    }
    // Collected anew, since callbacks may have changed the tree after the last list was made.
    std::vector<GameObject*> all;
    go->collectTree(all);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        (*it)->activeInHierarchy_ = false;
        (*it)->children_.clear();
        if (*it == stagingRoot_) stagingRoot_ = nullptr;  // only at the world's end
        delete *it;
    }
}

// ---------------------------------------------------------------- copies

namespace {
// Redirects references inside a copied tree. If A was copied to A2, a reference to A becomes A2,
// while a reference to an object outside the tree is absent from the map and stays as it is.
class CopyRemapper : public RefVisitor {
public:
    explicit CopyRemapper(const std::vector<std::pair<const Object*, Object*>>& map) {
        for (auto& [from, to] : map) map_.emplace(from, to);
    }

protected:
    Object* remap(Object* target) override {
        auto it = map_.find(target);
        return it == map_.end() ? target : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};
}  // namespace

// Copies one object under `parentCopy`, then its children recursively, and notes each original
// with its copy in `map`. References still point to the originals when this returns; instantiate()
// redirects them once the map is complete, because a component may refer to an object copied
// later.
GameObject* World::copyTree(const GameObject& src, GameObject* parentCopy,
                            std::vector<std::pair<const Object*, Object*>>& map) {
    GameObject* go = new GameObject(this, src.name_, src.rectTransform() != nullptr);
    go->activeSelf_ = src.activeSelf_;
    parentCopy->insertChild(go, parentCopy->children_.size());
    go->transform_->copyPlacementFrom(*src.transform_);
    map.emplace_back(&src, go);
    map.emplace_back(src.transform_, go->transform_);
    for (Component* c : src.components_) {
        // The new GameObject brings its own Transform, which has already received the placement
        // above.
        if (c == src.transform_) continue;
        std::unique_ptr<Component> copy = ComponentRegistry::global().copy(*c);
        // A component without a copier is left out, and the rest of the tree is still copied. It
        // gets no map entry, so references to it keep pointing to the original.
        if (!copy) {
            Log::error("instantiate: component " + c->typeName() + " of '" + src.name_ +
                       "' cannot be copied (its type has no copier)");
            continue;
        }
        Component* added = go->attach(std::move(copy), c->wantsUpdate_, c->wantsLateUpdate_);
        map.emplace_back(c, added);
    }
    for (GameObject* child : src.children_) copyTree(*child, go, map);
    return go;
}

// The order matters: the tree is copied under the inactive staging root, its references are
// redirected, and only then does setParent() move it out, so awake() finds references to the
// copies. The local placement is kept under the new parent. Returns null if a callback destroyed
// the copy during the move.
GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    std::vector<std::pair<const Object*, Object*>> map;
    GameObject* copy = copyTree(original, stagingRoot_, map);
    CopyRemapper remapper(map);
    for (auto& [from, to] : map)
        if (auto* c = dynamic_cast<Component*>(to)) c->visitRefs(remapper);
    Ref<GameObject> ref(copy);
    copy->setParent(parent, false);
    return ref.get();
}

// The object starts under the inactive staging root, so components can be added and set up before
// their callbacks run.
GameObject* World::createStaged(std::string name, bool ui) {
    GameObject* go = new GameObject(this, std::move(name), ui);
    stagingRoot_->insertChild(go, stagingRoot_->children_.size());
    return go;
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::warning("dontDestroyOnLoad only works for root objects: '" + object->name_ + "' is not a root");
        return;
    }
    Scene* s = object->scene_;
    if (!s || s == persistentScene_.get() || s == stagingScene_.get()) return;
    // A scene load destroys the roots of the scenes in scenes_ only, so changing over to
    // persistentScene_ is what lets the object outlive it.
    s->roots_.erase(std::remove(s->roots_.begin(), s->roots_.end(), object), s->roots_.end());
    persistentScene_->roots_.push_back(object);
    object->scene_ = persistentScene_.get();
    refreshActivation(object);  // a root of a scene still being built wakes now
}

// ---------------------------------------------------------------- scenes

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    // The staging scene is left out, so its contents stay hidden from callers and from the
    // application notifications.
    out.push_back(persistentScene_.get());
    return out;
}

// Only queues the load; reading, tearing down and building happen in the SceneActivation pass. A
// preparation that throws costs just the head start, as the load goes ahead without one.
std::shared_ptr<SceneLoadOperation> World::loadScene(const std::string& address) {
    auto op = std::make_shared<SceneLoadOperation>(address);
    op->setLateCallbackQueue(lateSceneCallbacks_);
    std::shared_ptr<ScenePreparation> preparation;
    if (sceneSource_) {
        try {
            preparation = sceneSource_->prepare(address);
        } catch (const std::exception& e) {
            Log::warning("Scene preparation failed: " + address + ": " + e.what() + "; the scene is read as it is");
        }
    }
    pendingLoads_.push_back({op, std::move(preparation)});
    return op;
}

void World::activatePendingScenes() {
    lateSceneCallbacks_->runPosted();
    // Preparations of loads finished in the last frame: that frame's scene-loaded
    // handlers have had their chance to use what was prepared.
    for (auto done = std::move(finishedPreparations_); auto& p : done) p->finished();
    finishedPreparations_.clear();
    // Moved out first, so a load requested by a callback during this pass waits for the next
    // frame.
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (size_t i = 0; i < loads.size(); ++i) {
        auto& [op, preparation] = loads[i];
        if (preparation && !preparation->ready()) {
            // A manual clock blocks here, so the frame in which the scene appears does not depend
            // on how fast the preparation runs.
            if (clock_.mode() == ClockMode::Manual) {
                preparation->wait();
            } else {
                // Later requests wait behind this one, in order.
                op->setProgress(preparation->progress());
                // Put back at the front to keep the request order. With A, B and C queued and B
                // not ready, A is finished, and B and C go ahead of a D requested by A's
                // callbacks.
                pendingLoads_.insert(pendingLoads_.begin(), loads.begin() + static_cast<std::ptrdiff_t>(i), loads.end());
                return;
            }
        }
        if (preparation) finishedPreparations_.push_back(preparation);
        SceneContent content = sceneSource_ ? sceneSource_->read(op->address())
                                            : SceneContent::failure("No scene source is set");
        if (!content.ok()) {
            std::string message = content.error.empty() ? "Scene has no content: " + op->address() : content.error;
            Log::error("Scene load failed: " + op->address() + ": " + message);
            op->fail(message);
            continue;
        }
        // Old scenes go first, so managers of the new scene are created afresh.
        for (auto& s : scenes_) {
            destroyRoots(*s);
            s->loaded_ = false;
        }
        scenes_.clear();
        auto scene = std::make_shared<Scene>(sceneNameFromAddress(op->address()), op->address());
        // While this is false the new roots stay asleep, so that awake() can later find objects
        // which build() creates after its own.
        scene->activated_ = false;
        scenes_.push_back(scene);
        activeScene_ = scene.get();
        try {
            content.build();
        } catch (const std::exception& e) {
            // The old scenes are gone by now, so there is no way back: the half-built roots are
            // removed and the empty new scene stays the active one.
            auto roots = scene->roots_;
            for (GameObject* r : roots) destroyObjectNow(r);
            scene->activated_ = true;
            std::string message = std::string("Scene build failed: ") + e.what();
            Log::error("Scene load failed: " + op->address() + ": " + message);
            op->fail(message);
            continue;
        }
        scene->activated_ = true;
        // Held as Refs, because waking one root may destroy another.
        std::vector<Ref<GameObject>> roots(scene->roots_.begin(), scene->roots_.end());
        for (auto& r : roots)
            if (r) refreshActivation(r.get());
        // Reported after the roots were woken, so awake() and onEnable() are done, while start()
        // follows in the Start pass.
        op->succeed(scene);
    }
}

// ---------------------------------------------------------------- notifications

template <class F>
void World::forEachAwakeActiveComponent(F&& f) {
    // The targets are gathered before the first call, because callbacks may create or destroy
    // objects. Those destroyed along the way are skipped through their Ref.
    std::vector<Ref<Component>> targets;
    std::vector<GameObject*> tree;
    for (Scene* s : loadedScenes())
        for (GameObject* r : s->roots_) r->collectTree(tree);
    for (GameObject* o : tree)
        if (o->activeInHierarchy_)
            for (Component* c : o->components_)
                if (c->awoken_ && !c->destroying_) targets.emplace_back(c);
    for (auto& t : targets)
        if (Component* c = t.get()) f(c);
}

void World::quit() {
    quitRequested_ = true;
    // Outside a frame the quit is delivered at once, inside one runFrame() does it at the end.
    if (!inFrame_ && !quitDelivered_) deliverQuit();
}

void World::deliverQuit() {
    // Set before the callbacks, so that one calling quit() again does not deliver it twice.
    quitDelivered_ = true;
    forEachAwakeActiveComponent([](Component* c) { guarded(c, "onApplicationQuit", [c] { c->onApplicationQuit(); }); });
    // Works on a copy, so listeners may add or remove listeners; one removed meanwhile still gets
    // this call.
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (l.quit) {
            try {
                l.quit();
            } catch (const std::exception& e) {
                Log::error(std::string("Exception in quit listener: ") + e.what());
            }
        }
}

int World::addQuitListener(std::function<void()> listener) {
    // Each entry fills just one of the three callbacks, and the notifiers skip entries whose own
    // is empty. Ids share nextId_ with the pass hooks.
    listeners_.push_back({nextId_, std::move(listener), nullptr, nullptr});
    return nextId_++;
}

int World::addPauseListener(std::function<void(bool)> listener) {
    listeners_.push_back({nextId_, nullptr, std::move(listener), nullptr});
    return nextId_++;
}

int World::addFocusListener(std::function<void(bool)> listener) {
    listeners_.push_back({nextId_, nullptr, nullptr, std::move(listener)});
    return nextId_++;
}

// Can erase at once, unlike removePassHook(), because the notifiers iterate over a copy of the
// list.
void World::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

void World::notifyPause(bool paused) {
    // Components hear of the change before the listeners do.
    forEachAwakeActiveComponent(
        [paused](Component* c) { guarded(c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); }); });
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (l.pause) l.pause(paused);
}

void World::notifyFocus(bool focused) {
    forEachAwakeActiveComponent(
        [focused](Component* c) { guarded(c, "onApplicationFocus", [c, focused] { c->onApplicationFocus(focused); }); });
    auto listeners = listeners_;
    for (auto& l : listeners)
        if (l.focus) l.focus(focused);
}

// ---------------------------------------------------------------- shorthands

void destroy(Object* object) { World::require().destroy(object); }
// Like the other shorthands, this needs a current World; require() throws without one.
void destroyImmediate(Object* object) { World::require().destroyImmediate(object); }
GameObject* instantiate(const GameObject& original, GameObject* parent) {
    return World::require().instantiate(original, parent);
}
void dontDestroyOnLoad(GameObject* object) { World::require().dontDestroyOnLoad(object); }

}  // namespace engine
