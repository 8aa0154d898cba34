#pragma once
// An object of the tree: a name, an active flag, a transform (a RectTransform
// for UI objects), ordered children and components. Objects are owned by the
// World; create them with create()/createUI() and end them with
// World::destroy / destroyImmediate (or the free functions in World.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace engine {

class RectTransform;
class Scene;
class Transform;
class World;

class GameObject : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // A new active object under `parent`, or a root of the active scene.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    // Same, with a RectTransform in place of the Transform.
    static GameObject* createUI(std::string name, GameObject* parent = nullptr);
    // First object active in the hierarchy with this name in the loaded scenes
    // (persistent objects included), depth-first in root and sibling order.
    // A name containing '/' is a path from a root ("/Root/Child" or "Root/Child").
    static GameObject* find(std::string_view name);
    // Same lookup, optionally including inactive objects.
    static GameObject* findInScenes(std::string_view nameOrPath, bool includeInactive);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs awake/onEnable on the newly active subtree; deactivation
    // runs onDisable (parents before children) and stops its routines.
    void setActive(bool value);

    Scene* scene() const;
    World* world() const { return world_; }
    Transform* transform() const { return transform_; }
    // The RectTransform of a UI object, nullptr otherwise.
    RectTransform* rectTransform() const;

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    GameObject* root();
    bool isChildOf(const GameObject* ancestor) const;
    // nullptr makes the object a root of its scene. Keeping the world position
    // recomputes the local values; otherwise the local values stay.
    // Refused (error logged) when `parent` is this object or a descendant.
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // Direct child by name (inactive ones included).
    GameObject* findChild(std::string_view name) const;
    // Descendant by a '/'-separated path of names, relative to this object.
    GameObject* findByPath(std::string_view path) const;

    // Components. The transform is the first component.
    template <class T>
    T* addComponent();
    // By registered type name; nullptr (error logged) for an unknown name.
    Component* addComponent(const std::string& typeName);
    const std::vector<Component*>& components() const { return components_; }
    Component* getComponent(const std::string& typeName) const;
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Depth-first from this object; without includeInactive only objects active
    // in the hierarchy are searched.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object, then its ancestors.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    // Calls the handlers named `name` on every component (disabled ones too).
    // Objects inactive in the hierarchy receive nothing. Returns the number of
    // handlers called; with requireReceiver, none logs an error.
    int sendMessage(const std::string& name, bool requireReceiver = true);

    bool isDestroying() const { return destroyQueued_ || destroying_; }

private:
    friend class World;
    friend class Component;
    friend class Scene;

    GameObject(World* world, std::string name, bool ui);
    Component* attach(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsLateUpdate);
    // This object and every descendant, parents first.
    void collectTree(std::vector<GameObject*>& out);
    void insertChild(GameObject* child, size_t index);
    void removeChild(GameObject* child);
    bool computeActiveInHierarchy() const;
    static void notifyChildrenChanged(GameObject* parent);

    World* world_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    Transform* transform_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<Component*> components_;  // owned
};

template <class T>
T* GameObject::addComponent() {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    static const bool copierRecorded = (ComponentRegistry::global().recordCopier<T>(), true);
    (void)copierRecorded;
    return static_cast<T*>(
        attach(std::make_unique<T>(), detail::overridesUpdate<T>(), detail::overridesLateUpdate<T>()));
}

template <class T>
T* GameObject::getComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* c : children_)
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    struct Walk {
        static void run(const GameObject* o, bool inactive, std::vector<T*>& out) {
            if (!inactive && !o->activeInHierarchy()) return;
            for (Component* c : o->components())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
            for (GameObject* ch : o->children()) run(ch, inactive, out);
        }
    };
    Walk::run(this, includeInactive, out);
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_) continue;
        if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return gameObject_ ? gameObject_->getComponent<T>() : nullptr;
}

}  // namespace engine
