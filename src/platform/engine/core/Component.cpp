/*
 * Holds the component side of the life cycle: switching a component on and off, naming its type,
 * and starting or stopping its routines. The World runs the callbacks and its scheduler runs the
 * routines, while the code here decides whether a request may reach them. Most requests need an
 * owning object that is active in the hierarchy.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

// The owner, life-cycle flags, update slots and routines keep their member defaults, so a copy
// belongs to no object and has yet to awake.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), uiRole_(other.uiRole_), messages_(other.messages_) {}

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) return;
    World* world = gameObject_->world();
    if (value) {
        if (!awoken_) world->awakeComponent(this);
        // awake() is overridable code that may disable this component or deactivate its object, so
        // the conditions are tested again; `live_` keeps onEnable from running twice.
        if (enabled_ && !live_ && gameObject_->activeInHierarchy()) world->enableComponent(this);
    } else if (live_) {
        world->disableComponent(this);
    }
}

bool Component::isActiveAndEnabled() const { return live_ && gameObject_ && gameObject_->activeInHierarchy(); }

std::string Component::typeName() const {
    std::string name = ComponentRegistry::global().nameOf(typeid(*this));
    if (!name.empty()) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : typeid(*this).name();
    // __cxa_demangle returns a malloc'd buffer, released here after the copy into `full`; on
    // failure it is null, which free accepts.
    std::free(demangled);
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::error("Routine not started: object '" + (gameObject_ ? gameObject_->name() : std::string()) +
                   "' is inactive");
        return {};
    }
    if (destroying_ || gameObject_->isDestroying()) {
        Log::error("Routine not started: " + typeName() + " on '" + gameObject_->name() + "' is being destroyed");
        return {};
    }
    return gameObject_->world()->routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle& handle) { handle.stop(); }

void Component::stopAllRoutines() {
    if (gameObject_) gameObject_->world()->routines().stopOwnedBy(this);
}

// Names may repeat, since each call appends another entry.
void Component::onMessage(std::string name, MessageHandler handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::handlesMessage(const std::string& name) const {
    for (auto& m : messages_)
        if (m.first == name) return true;
    return false;
}

}  // namespace engine
