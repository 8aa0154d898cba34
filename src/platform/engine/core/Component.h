#pragma once
// Base of every component. Callbacks follow the engine's life cycle:
// awake (once, when first on an active object), onEnable, start (once, before
// the first update), update, lateUpdate, onDisable, onDestroy (only if awake ran).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class RefVisitor;
class World;

class Component : public Object {
public:
    using MessageHandler = std::function<void(Component&)>;

    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    // Enabling on an active object runs onEnable (and schedules start once);
    // disabling runs onDisable. Routines keep running either way.
    void setEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The registered type name; unregistered types give their C++ class name.
    virtual std::string typeName() const;

    // What the canvas walk needs to know of a component, set once by the UI
    // classes, so that a frame's walk sorts components without casting.
    enum class UiRole : uint8_t { None, Graphic, Canvas, Raycaster, Mask };
    UiRole uiRole() const { return uiRole_; }

    // Runs `routine` at once up to its first wait; it then resumes in the
    // routine pass. Refused (error logged, empty handle) on an inactive object.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle& handle);
    void stopAllRoutines();

    // Named message handlers for GameObject::sendMessage. Handlers receive the
    // component they are called on, so copies of a component stay correct.
    void onMessage(std::string name, MessageHandler handler);
    template <class T>
    void onMessage(std::string name, void (T::*method)()) {
        onMessage(std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); });
    }
    bool handlesMessage(const std::string& name) const;

    // Convenience forwarding to the owning object.
    template <class T>
    T* getComponent() const;

    // Life-cycle callbacks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Hierarchy changes, for enabled components on active objects: this
    // object (or an ancestor) got a new parent / this object's children list
    // changed (added, removed or reordered).
    virtual void onTransformParentChanged() {}
    virtual void onTransformChildrenChanged() {}
    // Application notifications (World::quit, World::notifyPause / notifyFocus).
    virtual void onApplicationQuit() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}

    // Lists the component's Ref fields (visitor(field) for each) so that a
    // copied hierarchy can re-point references into itself.
    virtual void visitRefs(RefVisitor& /*visitor*/) {}

    bool hasAwoken() const { return awoken_; }
    bool hasStarted() const { return started_; }
    // True once a destroy was requested or destruction is under way.
    bool isDestroying() const { return destroyQueued_ || destroying_; }

protected:
    Component() = default;
    // Copies the enabled flag, the UI role and message handlers; life-cycle state is fresh.
    Component(const Component& other);
    void setUiRole(UiRole role) { uiRole_ = role; }

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class ComponentRegistry;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    UiRole uiRole_ = UiRole::None;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable ran and onDisable has not
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;
    bool wantsUpdate_ = true;
    bool wantsLateUpdate_ = true;
    int32_t updateSlot_ = -1;
    int32_t lateUpdateSlot_ = -1;
    uint64_t startedAtUpdatePass_ = 0;
    std::vector<std::pair<std::string, MessageHandler>> messages_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
};

namespace detail {
// Whether T overrides update / lateUpdate (components that do not are kept
// out of the per-frame lists).
template <class T>
constexpr bool overridesUpdate() {
    if constexpr (requires { &T::update; })
        return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    else
        return true;
}
template <class T>
constexpr bool overridesLateUpdate() {
    if constexpr (requires { &T::lateUpdate; })
        return !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

}  // namespace engine
