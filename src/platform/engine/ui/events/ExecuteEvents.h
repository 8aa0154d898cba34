#pragma once
// Finding and calling event handlers on objects.
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class ExecuteEvents {
public:
    // Whether the component is enabled on an active object (and not dying).
    static bool canHandle(const Component* c) { return c && c->isActiveAndEnabled() && !c->isDestroying(); }

    template <class H>
    static bool hasHandler(const GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (Component* c : go->components())
            if (dynamic_cast<H*>(c) && canHandle(c)) return true;
        return false;
    }

    // The nearest object, from `go` up its ancestors, with a handler H.
    template <class H>
    static GameObject* getEventHandler(GameObject* go) {
        for (GameObject* o = go; o; o = o->parent())
            if (hasHandler<H>(o)) return o;
        return nullptr;
    }

    // Calls `fn` on every handler H of `go`; returns whether there was one.
    // The component list is copied first: handlers may add or remove components.
    template <class H>
    static bool execute(GameObject* go, const std::function<void(H&)>& fn) {
        if (!go || !go->activeInHierarchy()) return false;
        std::vector<Ref<Component>> targets;
        for (Component* c : go->components())
            if (dynamic_cast<H*>(c) && canHandle(c)) targets.emplace_back(c);
        for (auto& r : targets) {
            Component* c = r.get();
            if (!canHandle(c)) continue;
            try {
                fn(*dynamic_cast<H*>(c));
            } catch (const std::exception& e) {
                reportHandlerError(*c, e);
            }
        }
        return !targets.empty();
    }

    static void reportHandlerError(const Component& c, const std::exception& e);

    // execute on the nearest handler from `go` upwards; returns that object.
    template <class H>
    static GameObject* executeHierarchy(GameObject* go, const std::function<void(H&)>& fn) {
        GameObject* target = getEventHandler<H>(go);
        if (target) execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine
