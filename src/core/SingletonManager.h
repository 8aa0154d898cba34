#pragma once
// Manager components created on demand, one per type, either on a container
// kept for the whole run ("DontDestroySingletonManager") or on a container that
// belongs to the current scene ("SceneSingletonManager").
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/ISingleton.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

class SingletonManager {
public:
    // Lives on the scene container; clears the scene map when its scene goes.
    class SceneDestroyBehaviour : public engine::Component {
    public:
        void onDestroy() override;
    };

    using ComponentMap = std::unordered_map<std::type_index, engine::Ref<engine::Component>>;

    // The one component of type T, created on first use. nullptr once the
    // persistent container has been destroyed (the application is ending).
    template <class T>
    static T* GetInstance(bool isDontDestroy) {
        engine::GameObject* container = PrepareContainer(isDontDestroy);
        if (!container) return nullptr;
        ComponentMap& map = isDontDestroy ? dontDestroySingletonManagerDic : sceneSingletonManagerDic;
        auto it = map.find(typeid(T));
        if (it == map.end() || !it->second) {
            T* created = container->addComponent<T>();
            if constexpr (std::is_base_of_v<ISingleton, T>) {
                // Stored only once Init has succeeded: a manager whose Init
                // threw is removed, and the next request makes it anew.
                try {
                    static_cast<ISingleton*>(created)->Init();
                } catch (...) {
                    engine::destroyImmediate(created);
                    throw;
                }
            }
            map[typeid(T)] = created;
            return created;
        }
        return static_cast<T*>(it->second.get());
    }

    static engine::Ref<engine::GameObject> sceneSingletonManager;
    static engine::Ref<engine::GameObject> dontDestroySingletonManager;
    static ComponentMap sceneSingletonManagerDic;
    static ComponentMap dontDestroySingletonManagerDic;
    static bool isInit;

private:
    // Steps 1 and 2 of GetInstance: the container for the requested kind, or
    // nullptr when the persistent one is gone for good.
    static engine::GameObject* PrepareContainer(bool isDontDestroy);
};
