#include "engine/headless/WorldRunnerHost.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::headless {
namespace {

// The first object at `path` below `from`, preferring one active in the
// hierarchy; `fallback` keeps the first match of any state.
GameObject* descend(GameObject* from, const ObjectPath& path, size_t index, GameObject*& fallback) {
    if (index == path.size()) {
        if (!fallback) fallback = from;
        return from->activeInHierarchy() ? from : nullptr;
    }
    for (GameObject* child : from->children()) {
        if (child->name() != path[index]) continue;
        if (GameObject* hit = descend(child, path, index + 1, fallback)) return hit;
    }
    return nullptr;
}

std::string formatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

WorldRunnerHost::WorldRunnerHost(World& world, double frameSeconds) : world_(world), frameSeconds_(frameSeconds) {}

GameObject* WorldRunnerHost::resolve(const ObjectPath& path) const {
    if (path.empty()) return nullptr;
    GameObject* fallback = nullptr;
    for (Scene* scene : world_.loadedScenes()) {
        for (GameObject* root : scene->rootObjects()) {
            if (root->name() != path[0]) continue;
            if (GameObject* hit = descend(root, path, 1, fallback)) return hit;
        }
    }
    return fallback;
}

void WorldRunnerHost::runFrame() { world_.runFrame(frameSeconds_); }

double WorldRunnerHost::virtualSeconds() const { return world_.clock().unscaledTime(); }

bool WorldRunnerHost::quitRequested() const { return world_.quitRequested(); }

std::string WorldRunnerHost::activeSceneName() const {
    Scene* s = world_.activeScene();
    return s ? s->name() : std::string();
}

bool WorldRunnerHost::activeInHierarchy(const ObjectPath& path) const {
    GameObject* o = resolve(path);
    return o && o->activeInHierarchy();
}

std::optional<std::string> WorldRunnerHost::textAt(const ObjectPath& path) const {
    GameObject* o = resolve(path);
    if (!o || !hooks_.textOf) return std::nullopt;
    if (auto t = hooks_.textOf(*o)) return t;
    // Else the first text among the descendants, depth-first.
    std::function<std::optional<std::string>(const GameObject&)> first = [&](const GameObject& g) {
        for (GameObject* c : g.children()) {
            if (auto t = hooks_.textOf(*c)) return t;
            if (auto t = first(*c)) return t;
        }
        return std::optional<std::string>();
    };
    return first(*o);
}

void WorldRunnerHost::dumpObject(const GameObject& o, int depth, std::string& out) const {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += o.name();
    out += o.activeSelf() ? (o.activeInHierarchy() ? " [active]" : " [active, hidden by parent]") : " [inactive]";
    for (Component* c : o.components()) {
        out += ' ';
        out += c->typeName();
        if (!c->enabled()) out += "(disabled)";
    }
    if (hooks_.canvasRectOf)
        if (auto r = hooks_.canvasRectOf(o))
            out += " rect=(" + formatNumber(r->x) + ", " + formatNumber(r->y) + ", " + formatNumber(r->width) +
                   ", " + formatNumber(r->height) + ")";
    if (hooks_.textOf)
        if (auto t = hooks_.textOf(o)) out += " text=\"" + *t + "\"";
    out += '\n';
    for (GameObject* c : o.children()) dumpObject(*c, depth + 1, out);
}

std::string WorldRunnerHost::dump(const ObjectPath& path) const {
    std::string out;
    if (path.empty()) {
        for (Scene* scene : world_.loadedScenes()) {
            out += "scene " + scene->name() + "\n";
            for (GameObject* root : scene->rootObjects()) dumpObject(*root, 1, out);
        }
        return out;
    }
    GameObject* o = resolve(path);
    if (!o) return formatPath(path) + " is missing\n";
    dumpObject(*o, 0, out);
    return out;
}

ActionResult WorldRunnerHost::tap(const ObjectPath& path) {
    if (!hooks_.tap) return ActionResult::unsupported("tap");
    GameObject* o = resolve(path);
    if (!o) return ActionResult::failed(formatPath(path) + " is missing");
    if (!o->activeInHierarchy()) return ActionResult::failed(formatPath(path) + " is inactive");
    return hooks_.tap(*o);
}

ActionResult WorldRunnerHost::tapAt(double x, double y) {
    if (!hooks_.tapAt) return ActionResult::unsupported("tap-at");
    return hooks_.tapAt(x, y);
}

ActionResult WorldRunnerHost::drag(const ObjectPath& path, double x, double y) {
    if (!hooks_.drag) return ActionResult::unsupported("drag");
    GameObject* o = resolve(path);
    if (!o) return ActionResult::failed(formatPath(path) + " is missing");
    if (!o->activeInHierarchy()) return ActionResult::failed(formatPath(path) + " is inactive");
    return hooks_.drag(*o, x, y);
}

ActionResult WorldRunnerHost::type(const std::string& text) {
    if (!hooks_.type) return ActionResult::unsupported("type");
    return hooks_.type(text);
}

ActionResult WorldRunnerHost::screenshot(const std::string& pngPath) {
    if (!hooks_.screenshot) return ActionResult::unsupported("screenshot");
    return hooks_.screenshot(pngPath);
}

}  // namespace engine::headless
