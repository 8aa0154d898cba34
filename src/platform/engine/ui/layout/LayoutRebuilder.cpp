/*
 * Keeps for each world a list of dirty roots and a list of watched controllers with their last
 * signatures. The Layout pass compares signatures to find unmarked changes, rebuilds the roots,
 * and then records new signatures. That order matters: a rebuild itself changes sizes, and marks
 * made while it runs are dropped, so signatures are taken only when all roots are done.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine {
namespace {

// A controller and the numbers that described its layout after the last pass. The signature starts
// empty, so a newly watched controller with a rectangle differs on its first pass and is marked.
struct Watched {
    Ref<Component> controller;
    std::vector<double> signature;
};

// State of one world. The sentinel (a staged object of that world) reads
// empty once the world is gone, so a new world at the same address is not
// mistaken for the old one.
struct WorldLayoutState {
    World* world = nullptr;
    Ref<GameObject> sentinel;
    std::vector<Ref<RectTransform>> dirty;
    std::vector<Watched> watched;
};

// Holds the states by unique_ptr, so a pointer returned by stateFor() stays valid when the vector
// grows.
std::vector<std::unique_ptr<WorldLayoutState>>& states() {
    static std::vector<std::unique_ptr<WorldLayoutState>> s;
    return s;
}

// A counter and not a flag, so the end of a nested immediate rebuild does not make the outer one
// look finished.
int rebuildDepth = 0;
uint64_t rebuilds = 0;

WorldLayoutState* stateFor(World* world, bool create) {
    auto& all = states();
    for (auto& s : all)
        if (s->world == world && s->sentinel) return s.get();
    if (!create || !world) return nullptr;
    // States of worlds that are gone are dropped only here.
    std::erase_if(all, [](const std::unique_ptr<WorldLayoutState>& s) { return !s->sentinel; });
    auto s = std::make_unique<WorldLayoutState>();
    s->world = world;
    s->sentinel = world->createStaged("LayoutRebuilder");
    // Added once, together with the state. The hook captures nothing and works on whichever world
    // is current when it runs.
    world->addPassHook(FramePass::Layout, [] { LayoutRebuilder::rebuildDirtyLayouts(); });
    all.push_back(std::move(s));
    return all.back().get();
}

World* worldOf(const Component& c) { return c.gameObject() ? c.gameObject()->world() : nullptr; }

bool hasLiveController(const GameObject& go) {
    return !LayoutUtility::activeComponents<ILayoutController>(go).empty();
}

bool hasLiveGroup(const GameObject& go) { return !LayoutUtility::activeComponents<ILayoutGroup>(go).empty(); }

bool hasAnyGroup(const GameObject& go) {
    for (Component* c : go.components())
        if (dynamic_cast<ILayoutGroup*>(c)) return true;
    return false;
}

void calculate(RectTransform* rect, const std::function<void(ILayoutElement&)>& action) {
    if (!rect) return;
    GameObject& go = *rect->gameObject();
    auto elements = LayoutUtility::activeComponents<ILayoutElement>(go);
    // hasAnyGroup() also counts disabled groups, so the size walk still reaches the children below
    // one.
    if (elements.empty() && !hasAnyGroup(go)) return;
    // Children go first, so that a parent's element can add up sizes that are already fresh.
    for (GameObject* child : go.children()) calculate(child->rectTransform(), action);
    for (ILayoutElement* e : elements) action(*e);
}

void control(RectTransform* rect, const std::function<void(ILayoutController&)>& action) {
    if (!rect) return;
    GameObject& go = *rect->gameObject();
    auto controllers = LayoutUtility::activeComponents<ILayoutController>(go);
    if (controllers.empty()) return;
    // Self controllers may change this object's own size, so they run before the groups that
    // divide that size among the children.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
    // Copy: a controller may not change the child list, but be safe.
    std::vector<GameObject*> children = go.children();
    for (GameObject* child : children) control(child->rectTransform(), action);
}

// Adds one number per live element if all of them keep a version, otherwise the six resolved
// sizes. An object without live elements adds nothing.
void appendLayoutValues(const RectTransform& rect, std::vector<double>& out) {
    // Elements that keep a version are compared by it; others by their sizes.
    bool allVersioned = true;
    size_t mark = out.size();
    for (Component* c : rect.gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c);
        if (!e || !LayoutUtility::isLive(c)) continue;
        uint64_t v = e->layoutInputVersion();
        // Version 0 means that no version is kept. A group is compared by its sizes whatever
        // version it reports.
        if (v == 0 || dynamic_cast<ILayoutGroup*>(e)) {
            allVersioned = false;
            break;
        }
        out.push_back(static_cast<double>(v));
    }
    if (allVersioned) return;
    // Removes versions pushed before the unversioned element was met, so the two forms never mix:
    // after a 7 and then an unversioned element, only the six sizes remain.
    out.resize(mark);
    LayoutUtility::Sizes s = LayoutUtility::getSizes(rect);
    out.insert(out.end(), {s.min[0], s.preferred[0], s.flexible[0], s.min[1], s.preferred[1], s.flexible[1]});
}

void signatureOf(Component& controller, std::vector<double>& sig) {
    sig.clear();
    GameObject& go = *controller.gameObject();
    RectTransform* rect = go.rectTransform();
    if (!rect) return;
    Rect r = rect->rect();
    sig.push_back(r.width);
    sig.push_back(r.height);
    // A group depends on its children, so their ids are listed in order, and adding, removing or
    // reordering one changes the signature. Another controller depends on the elements of its own
    // object.
    if (dynamic_cast<ILayoutGroup*>(&controller)) {
        for (RectTransform* child : LayoutUtility::layoutChildren(go)) {
            sig.push_back(static_cast<double>(child->instanceId()));
            Vector2 sd = child->sizeDelta();
            Vector3 scale = child->localScale();
            sig.insert(sig.end(), {sd.x, sd.y, scale.x, scale.y});
            appendLayoutValues(*child, sig);
        }
    } else {
        appendLayoutValues(*rect, sig);
    }
}

size_t depthOf(const GameObject* go) {
    size_t d = 0;
    for (; go; go = go->parent()) ++d;
    return d;
}

}  // namespace

bool LayoutRebuilder::isRebuilding() { return rebuildDepth > 0; }

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect) {
    if (isRebuilding()) return;
    GameObject* go = rect.gameObject();
    if (!go || !go->activeInHierarchy() || go->isDestroying()) return;
    GameObject* root = go;
    for (GameObject* parent = go->parent(); parent && parent->rectTransform(); parent = parent->parent()) {
        // The climb ends at the first parent without a live group. With group A over group B over
        // a text, marking the text queues A; with a plain object between A and B, it queues B.
        if (!hasLiveGroup(*parent)) break;
        root = parent;
    }
    // Neither a parent's group nor a controller of its own would act on this object, so there is
    // nothing to queue.
    if (root == go && !hasLiveController(*go)) return;
    WorldLayoutState* s = stateFor(go->world(), true);
    RectTransform* rootRect = root->rectTransform();
    // Filters only the same root. A root nested below another one can be queued as well and is
    // then rebuilt after it.
    for (auto& d : s->dirty)
        if (d.get() == rootRect) return;
    s->dirty.emplace_back(rootRect);
}

uint64_t LayoutRebuilder::rebuildCount() { return rebuilds; }

void LayoutRebuilder::forceRebuildLayoutImmediate(RectTransform& rect) {
    ++rebuilds;
    ++rebuildDepth;
    try {
        calculate(&rect, [](ILayoutElement& e) { e.calculateLayoutInputHorizontal(); });
        control(&rect, [](ILayoutController& c) { c.setLayoutHorizontal(); });
        calculate(&rect, [](ILayoutElement& e) { e.calculateLayoutInputVertical(); });
        control(&rect, [](ILayoutController& c) { c.setLayoutVertical(); });
    } catch (...) {
        // Without this step an exception would leave isRebuilding() true, and all later marks
        // would be ignored.
        --rebuildDepth;
        throw;
    }
    --rebuildDepth;
}

void LayoutRebuilder::watch(Component& controller) {
    WorldLayoutState* s = stateFor(worldOf(controller), true);
    if (!s) return;
    // A second call keeps the existing entry and its signature.
    for (auto& w : s->watched)
        if (w.controller.get() == &controller) return;
    s->watched.push_back({Ref<Component>(&controller), {}});
}

void LayoutRebuilder::unwatch(Component& controller) {
    WorldLayoutState* s = stateFor(worldOf(controller), false);
    if (!s) return;
    std::erase_if(s->watched, [&](const Watched& w) { return w.controller.get() == &controller; });
}

void LayoutRebuilder::rebuildDirtyLayouts() {
    WorldLayoutState* s = stateFor(World::current(), false);
    if (!s) return;
    std::erase_if(s->watched, [](const Watched& w) { return !w.controller; });
    // Reused between controllers and frames to save allocations.
    static std::vector<double> scratch;
    // Index-based: marking may not add watched entries, but keep it robust.
    for (size_t i = 0; i < s->watched.size(); ++i) {
        Component* c = s->watched[i].controller.get();
        if (!LayoutUtility::isLive(c)) continue;
        signatureOf(*c, scratch);
        if (scratch != s->watched[i].signature)
            if (RectTransform* r = c->gameObject()->rectTransform()) markLayoutForRebuild(*r);
    }
    if (s->dirty.empty()) return;
    std::vector<Ref<RectTransform>> roots;
    // Empties the pending list before any rebuild starts, so the loop below works on a list that
    // nothing else changes.
    roots.swap(s->dirty);
    std::erase_if(roots, [](const Ref<RectTransform>& r) {
        return !r || !r->gameObject()->activeInHierarchy() || r->gameObject()->isDestroying();
    });
    // A root's parent may resize it, so shallower roots go first. The stable sort keeps the
    // marking order among roots of equal depth.
    std::stable_sort(roots.begin(), roots.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
        return depthOf(a->gameObject()) < depthOf(b->gameObject());
    });
    for (auto& r : roots) {
        if (!r) continue;
        // A std::exception from one root is logged, and the remaining roots are still rebuilt.
        try {
            forceRebuildLayoutImmediate(*r);
        } catch (const std::exception& e) {
            Log::error(std::string("Layout rebuild failed: ") + e.what());
        }
    }
    // States might have moved if a rebuild created a world (never in practice).
    s = stateFor(World::current(), false);
    if (!s) return;
    // Covers all live controllers, also those under a root that failed, so a failing layout is not
    // tried again each frame until something changes or marks it.
    for (auto& w : s->watched)
        if (Component* c = w.controller.get(); LayoutUtility::isLive(c)) signatureOf(*c, w.signature);
}

size_t LayoutRebuilder::pendingCount() {
    WorldLayoutState* s = stateFor(World::current(), false);
    return s ? s->dirty.size() : 0;
}

}  // namespace engine
