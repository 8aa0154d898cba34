#pragma once
// Reusable objects per type. ResourcePool<T>::GetPool(false) is the shared
// pool of T (registered in resourcePoolReferences on first request);
// GetPool(true) makes a private one. Objects are handed out as shared
// pointers so a pooled object keeps its identity between uses.
// The abstract base of all pools is ResourcePool<> (ResourcePool<void>).
// Main thread only.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/ResourcePoolItem.h"
#include "engine/base/Log.h"

template <class T = void>
class ResourcePool;

template <>
class ResourcePool<void> {
public:
    virtual ~ResourcePool() = default;
    // Drops every pooled object.
    virtual void ResetResourcePool() = 0;
    // Empties every shared pool and forgets them all.
    static void CleanUpAll();

    static std::unordered_map<std::type_index, std::shared_ptr<ResourcePool<>>> resourcePoolReferences;
};

template <class T>
class ResourcePool : public ResourcePool<void> {
public:
    static constexpr size_t InitialCapacity = 10;

    ResourcePool() { stack.reserve(InitialCapacity); }

    static std::shared_ptr<ResourcePool<T>> GetPool(bool createNew) {
        if (createNew) return std::make_shared<ResourcePool<T>>();
        auto& slot = resourcePoolReferences[typeid(T)];
        if (!slot) slot = std::make_shared<ResourcePool<T>>();
        return std::static_pointer_cast<ResourcePool<T>>(slot);
    }

    // The most recently returned object, or a new one; pool items are
    // cleaned up before they are handed out.
    std::shared_ptr<T> GetNew() {
        std::shared_ptr<T> obj;
        if (stack.empty()) {
            obj = std::make_shared<T>();
        } else {
            obj = std::move(stack.back());
            stack.pop_back();
        }
        if constexpr (std::is_base_of_v<ResourcePoolItem, T>) static_cast<ResourcePoolItem&>(*obj).CleanUp();
        return obj;
    }

    // No check: returning the same object twice hands it out twice.
    void GiveBack(std::shared_ptr<T> obj) { stack.push_back(std::move(obj)); }

    // Refuses (with an error line) an object that is already in the pool.
    void GiveBackDebug(std::shared_ptr<T> obj) {
        if (std::find(stack.begin(), stack.end(), obj) != stack.end()) {
            engine::Log::error("ResourcePool中已存在在");
            return;
        }
        GiveBack(std::move(obj));
    }

    int Count() const { return static_cast<int>(stack.size()); }

    void ResetResourcePool() override { stack.clear(); }

    std::vector<std::shared_ptr<T>> stack;  // LIFO: the back is the top
};
