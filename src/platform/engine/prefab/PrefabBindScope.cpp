/*
 * Converts between object pointers and slash-separated paths while component fields are bound. A
 * scope holds either one template root or a list of scene roots, and that choice decides whether
 * the root's own name is part of a path. find and pathOf must keep to the same convention.
 */
#include "engine/prefab/PrefabBindScope.h"

#include "engine/binding/BindContext.h"
#include "engine/core/GameObject.h"

namespace engine {

PrefabBindScope PrefabBindScope::forTemplate(GameObject* root) {
    PrefabBindScope s;
    s.roots_.push_back(root);
    return s;
}

PrefabBindScope PrefabBindScope::forScene(std::vector<GameObject*> roots) {
    PrefabBindScope s;
    s.sceneRoots_ = true;
    s.roots_ = std::move(roots);
    return s;
}

GameObject* PrefabBindScope::find(std::string_view path) const {
    if (!sceneRoots_) {
        if (roots_.empty() || !roots_.front()) return nullptr;
        return path.empty() ? roots_.front() : roots_.front()->findByPath(path);
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Roots may share a name, so a failed lookup below one root moves on to the next:
    // "Canvas/Panel" looks for "Panel" under the roots named "Canvas" in order.
    for (GameObject* r : roots_) {
        if (!r || r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* found = r->findByPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool PrefabBindScope::pathOf(const GameObject* object, std::string& path) const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = object; o; o = o->parent()) {
        chain.push_back(o);
        bool isRoot = false;
        for (GameObject* r : roots_) isRoot = isRoot || r == o;
        if (!isRoot) continue;
        // chain: object ... root; a template's path leaves the root out.
        path.clear();
        // With Title under Panel under Root, chain is [Title, Panel, Root]: a template stops at 2
        // and gives "Panel/Title", a scene stops at 3 and gives "Root/Panel/Title".
        size_t stop = sceneRoots_ ? chain.size() : chain.size() - 1;
        for (size_t i = stop; i-- > 0;) {
            if (!path.empty()) path += '/';
            path += chain[i]->name();
        }
        return true;
    }
    return false;
}

const PrefabBindScope* PrefabBindScope::of(const BindContext& ctx) {
    auto* s = ctx.userAs<const PrefabBindScope>();
    return s && s->tag_ == kTag ? s : nullptr;
}

}  // namespace engine
