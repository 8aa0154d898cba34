/*
 * Builds and rearranges the object tree, and passes messages and hierarchy changes to components.
 * A new object is staged first and then goes through setParent, which links it into its place and
 * only then has the world refresh its activation. Parent and child links, root lists and the scene
 * pointer held by roots must change together, since lookups and activation read all of them.
 * Component callbacks can destroy objects or change lists, so the code that calls them collects
 * weak references first and tests each before use.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string name, bool ui) : world_(world), name_(std::move(name)) {
    ++world_->liveObjects_;
    std::unique_ptr<Component> t = ui ? std::unique_ptr<Component>(new RectTransform())
                                      : std::unique_ptr<Component>(new Transform());
    // The object is not yet active, so attach only stores the transform and runs no callback.
    // Being attached here makes it the first component.
    transform_ = static_cast<Transform*>(attach(std::move(t), false, false));
}

GameObject::~GameObject() {
    // Reverse order deletes the transform last, after the components that were added on top of it.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) delete *it;
    --world_->liveObjects_;
}

namespace {
GameObject* makeObject(std::string name, GameObject* parent, bool ui);
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, false);
}

GameObject* GameObject::createUI(std::string name, GameObject* parent) {
    return makeObject(std::move(name), parent, true);
}

namespace {
GameObject* makeObject(std::string name, GameObject* parent, bool ui) {
    // A parent decides the world; the current world is required only for an object without one.
    World& world = parent ? *parent->world() : World::require();
    GameObject* go = world.createStaged(std::move(name), ui);
    // Keeps the local values, as a new object has no world placement worth preserving. Activation
    // happens inside this call, once the object is in its final place.
    go->setParent(parent, false);
    return go;
}

GameObject* findByName(GameObject* o, std::string_view name, bool includeInactive) {
    // An inactive object hides its whole subtree, so the search can stop here without visiting the
    // children.
    if (!includeInactive && !o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (GameObject* c : o->children())
        if (GameObject* f = findByName(c, name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

GameObject* GameObject::find(std::string_view name) { return findInScenes(name, false); }

GameObject* GameObject::findInScenes(std::string_view name, bool includeInactive) {
    World* world = World::current();
    if (!world) return nullptr;
    auto accept = [includeInactive](GameObject* o) { return o && (includeInactive || o->activeInHierarchy()); };
    if (name.find('/') != std::string_view::npos) {
        std::string_view path = name;
        // "/Root/A/B" and "Root/A/B" both split into root name "Root" and rest "A/B"; "/Root"
        // leaves the rest empty and means the root itself.
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (Scene* s : world->loadedScenes())
            for (GameObject* r : s->rootObjects()) {
                if (r->name() != rootName) continue;
                GameObject* f = rest.empty() ? r : r->findByPath(rest);
                // Roots can share a name, so a missing or unacceptable match moves on to the next
                // root instead of ending the search.
                if (accept(f)) return f;
            }
        return nullptr;
    }
    for (Scene* s : world->loadedScenes())
        for (GameObject* r : s->rootObjects())
            if (GameObject* f = findByName(r, name, includeInactive)) return f;
    return nullptr;
}

void GameObject::setActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    world_->refreshActivation(this);
}

Scene* GameObject::scene() const {
    // Only roots carry a scene pointer, so the answer comes from the top of the chain.
    const GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r->scene_;
}

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

bool GameObject::computeActiveInHierarchy() const {
    if (!activeSelf_) return false;
    // Reads the parent's cached flag and does not walk up the tree, so a parent must be refreshed
    // before its children. A root depends on its scene being activated, and one without a scene is
    // inactive.
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->activated_;
}

void GameObject::insertChild(GameObject* child, size_t index) {
    index = std::min(index, children_.size());
    // Sets only the list entry and the parent link; the caller must already have removed the child
    // from its former parent or root list.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
}

void GameObject::removeChild(GameObject* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    child->parent_ = nullptr;
}

void GameObject::setParent(GameObject* newParent, bool keepWorldPosition) {
    // Accepting a descendant would close a loop, and the walks up the parent chain would never
    // end.
    if (newParent == this || (newParent && newParent->isChildOf(this))) {
        Log::error("setParent refused: '" + name_ + "' cannot become a child of itself or of its descendant");
        return;
    }
    if (newParent && newParent->world_ != world_) {
        Log::error("setParent refused: '" + name_ + "' and its new parent belong to different worlds");
        return;
    }
    // Must be read before detaching, because a child finds its scene through its parents.
    Scene* oldScene = scene();
    // An unchanged parent is a no-op, as is a null parent for an object that is already a root in
    // a scene.
    if (newParent == parent_ && (newParent || scene_)) return;
    // The staging root is left out, so it gets no children-changed notification when a new object
    // leaves it.
    GameObject* oldParent = parent_ && parent_ != world_->stagingRoot() ? parent_ : nullptr;

    Matrix2D world;
    float worldRotation = 0, worldZ = 0;
    if (keepWorldPosition) {
        // The world placement depends on the old ancestors, so it is captured while they are still
        // linked and applied once the new parent is in place.
        world = transform_->localToWorldMatrix();
        worldRotation = transform_->rotation();
        worldZ = transform_->position().z;
    }

    if (parent_) {
        parent_->removeChild(this);
    } else if (scene_) {
        auto& roots = scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
        scene_ = nullptr;
    }

    if (newParent) {
        newParent->insertChild(this, newParent->children_.size());
    } else {
        // Objects leaving the staging area (or new ones) join the active scene.
        Scene* target = oldScene && oldScene != world_->stagingScene_.get() ? oldScene : world_->activeScene();
        target->roots_.push_back(this);
        scene_ = target;
    }

    if (keepWorldPosition) transform_->setWorldPlacement(world, worldRotation, worldZ);
    // Activation can run component code that destroys this object; the weak reference tells
    // whether members may still be read.
    Ref<GameObject> self(this);
    world_->refreshActivation(this);
    if (!self) return;
    if (oldParent) notifyChildrenChanged(oldParent);
    if (parent_) notifyChildrenChanged(parent_);
    std::vector<GameObject*> tree;
    collectTree(tree);
    // Targets are gathered before the first callback, since callbacks may alter the tree or the
    // component lists. A target destroyed meanwhile reads as null and is skipped.
    std::vector<Ref<Component>> targets;
    for (GameObject* o : tree)
        for (Component* c : o->components_)
            if (c->isActiveAndEnabled()) targets.emplace_back(c);
    for (auto& t : targets)
        if (Component* c = t.get()) c->onTransformParentChanged();
}

void GameObject::notifyChildrenChanged(GameObject* parent) {
    // Most objects have a handful of components: keep them on the stack so
    // reordering children (popups brought to the front) does not allocate.
    constexpr size_t kInline = 8;
    std::array<Ref<Component>, kInline> inlineTargets;
    std::vector<Ref<Component>> moreTargets;
    size_t count = 0;
    // Collecting and calling are separate passes, so a callback may add or remove components. With
    // ten active ones, eight go to the array and two to the vector, and the calls keep component
    // order.
    for (Component* c : parent->components_) {
        if (!c->isActiveAndEnabled()) continue;
        if (count < kInline) inlineTargets[count] = Ref<Component>(c);
        else moreTargets.emplace_back(c);
        ++count;
    }
    for (size_t i = 0; i < std::min(count, kInline); ++i)
        if (Component* c = inlineTargets[i].get()) c->onTransformChildrenChanged();
    for (auto& t : moreTargets)
        if (Component* c = t.get()) c->onTransformChildrenChanged();
}

int GameObject::siblingIndex() const {
    // An object with neither parent nor scene searches its own children, does not find itself and
    // gets 0.
    const std::vector<GameObject*>& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    std::vector<GameObject*>* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!list) return;
    list->erase(std::remove(list->begin(), list->end(), this), list->end());
    // The index counts positions after removal: in [A, B, C], moving A to 1 leaves [B, C] and
    // gives [B, A, C]. Negative values mean first, and values past the end mean last.
    size_t at = index < 0 ? 0 : std::min(static_cast<size_t>(index), list->size());
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), this);
    if (parent_) notifyChildrenChanged(parent_);
}

void GameObject::setAsLastSibling() { setSiblingIndex(INT_MAX); }

GameObject* GameObject::findChild(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

GameObject* GameObject::findByPath(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this object.
        if (part.empty()) continue;
        o = o->findChild(part);
        if (!o) return nullptr;
    }
    return const_cast<GameObject*>(o);
}

void GameObject::collectTree(std::vector<GameObject*>& out) {
    // Appends without clearing, and adds each parent before its children.
    out.push_back(this);
    for (GameObject* c : children_) c->collectTree(out);
}

Component* GameObject::attach(std::unique_ptr<Component> component, bool wantsUpdate, bool wantsLateUpdate) {
    // Ownership passes to components_, whose entries the destructor deletes.
    Component* c = component.release();
    c->gameObject_ = this;
    c->wantsUpdate_ = wantsUpdate;
    c->wantsLateUpdate_ = wantsLateUpdate;
    components_.push_back(c);
    if (activeInHierarchy_ && !destroying_) {
        // Awake code may destroy the component, deactivate the object or enable the component
        // itself. The conditions are therefore tested again before enabling, with the reference
        // first, and the result is null if the component is gone.
        Ref<Component> ref(c);
        world_->awakeComponent(c);
        if (ref && activeInHierarchy_ && c->enabled_ && !c->live_ && !c->destroying_) world_->enableComponent(c);
        return ref.get();
    }
    return c;
}

Component* GameObject::addComponent(const std::string& typeName) {
    const ComponentType* type = ComponentRegistry::global().find(typeName);
    if (!type || !type->create) {
        Log::error("addComponent: unknown component type '" + typeName + "'");
        return nullptr;
    }
    std::unique_ptr<Component> c = type->create();
    // The type is checked on a created instance, which also catches types derived from Transform;
    // the unique_ptr deletes the rejected one.
    if (dynamic_cast<Transform*>(c.get())) {
        Log::error("addComponent: an object has exactly one transform ('" + typeName + "')");
        return nullptr;
    }
    return attach(std::move(c), type->wantsUpdate, type->wantsLateUpdate);
}

Component* GameObject::getComponent(const std::string& typeName) const {
    for (Component* c : components_)
        if (c->typeName() == typeName) return c;
    return nullptr;
}

int GameObject::sendMessage(const std::string& message, bool requireReceiver) {
    int called = 0;
    if (activeInHierarchy_) {
        // Works on a snapshot, so components added by a handler do not get this message and
        // destroyed ones are skipped.
        std::vector<Ref<Component>> targets(components_.begin(), components_.end());
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c) continue;
            for (size_t i = 0; i < c->messages_.size(); ++i) {
                if (c->messages_[i].first != message) continue;
                // The handler is copied and the list is walked by index, because a handler may
                // register more messages and make the vector reallocate during the call.
                Component::MessageHandler handler = c->messages_[i].second;
                // Counted before the call, so a handler that throws still counts as a receiver.
                ++called;
                try {
                    handler(*c);
                } catch (const std::exception& e) {
                    Log::error("Exception in " + c->typeName() + " message " + message + ": " + e.what());
                }
                // The component's message list is gone once the handler has destroyed it.
                if (!ref) break;
            }
        }
    }
    if (called == 0 && requireReceiver) Log::error("SendMessage " + message + " has no receiver on '" + name_ + "'");
    return called;
}

}  // namespace engine
