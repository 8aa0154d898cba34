/*
 * Answers script steps from a live World: finds objects by selector, reports their state and text,
 * dumps the tree as text or JSON, and hands input on to hooks. select() lists matches in any
 * state, and selectOne() narrows them to one object or a message saying why it could not. Plain
 * paths take the first active object through resolve(), while other selectors need exactly one
 * match or an index. Texts, rects and input depend on hooks_: a missing query hook leaves its data
 * out, a missing action hook gives an unsupported result.
 */
#include "engine/headless/WorldRunnerHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine::headless {
namespace {

// The first object at `path` below `from`, preferring one active in the
// hierarchy; `fallback` keeps the first match of any state.
GameObject* descend(GameObject* from, const ObjectPath& path, size_t index, GameObject*& fallback) {
    // An inactive target is remembered once and null is returned, so the search goes on to other
    // objects at the same path that may be active.
    if (index == path.size()) {
        if (!fallback) fallback = from;
        return from->activeInHierarchy() ? from : nullptr;
    }
    for (GameObject* child : from->children()) {
        if (child->name() != path[index]) continue;
        // Siblings may share a name. When the first Panel holds no active Start, the next Panel is
        // tried before giving up.
        if (GameObject* hit = descend(child, path, index + 1, fallback)) return hit;
    }
    return nullptr;
}

// Every object at `path` below `from`, in hierarchy order.
void collectPath(GameObject* from, const ObjectPath& path, size_t index, std::vector<GameObject*>& out) {
    if (index == path.size()) {
        out.push_back(from);
        return;
    }
    for (GameObject* child : from->children())
        if (child->name() == path[index]) collectPath(child, path, index + 1, out);
}

std::string formatNumber(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// A text on one line: quotes and line breaks escaped.
std::string oneLine(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // The backslash is escaped too, so a text holding a backslash and an n stays distinct from
        // one with a line break. Carriage returns are dropped.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out + "\"";
}

// The middle state tells a reader that the object itself is on and an ancestor is what hides it.
std::string stateOf(const GameObject& o) {
    return o.activeSelf() ? (o.activeInHierarchy() ? "active" : "active, hidden by parent") : "inactive";
}

// Caps on the objects listed in a message and on the lines of a region dump. An ordinary dump
// passes 0 and has no cap.
constexpr size_t kMaxListed = 10;
constexpr size_t kMaxRegionLines = 200;

}  // namespace

WorldRunnerHost::WorldRunnerHost(World& world, double frameSeconds) : world_(world), frameSeconds_(frameSeconds) {}

// Walks up to the root, putting each name in front, so the result can be used as a plain path.
// Objects sharing a path get the same text.
std::string WorldRunnerHost::pathOf(const GameObject& object) {
    std::vector<std::string> names;
    for (const GameObject* o = &object; o; o = o->parent()) names.insert(names.begin(), o->name());
    return formatPath(names);
}

GameObject* WorldRunnerHost::resolve(const ObjectPath& path) const {
    if (path.empty()) return nullptr;
    // Shared by all scenes: an active object in a later scene wins over an inactive one in an
    // earlier scene, which is returned only when no active one exists.
    GameObject* fallback = nullptr;
    for (Scene* scene : world_.loadedScenes()) {
        for (GameObject* root : scene->rootObjects()) {
            if (root->name() != path[0]) continue;
            if (GameObject* hit = descend(root, path, 1, fallback)) return hit;
        }
    }
    return fallback;
}

// Returns objects in any state and leaves the selector's index alone; selectOne() applies both
// limits.
std::vector<GameObject*> WorldRunnerHost::select(const Selector& selector) const {
    std::vector<GameObject*> out;
    if (selector.isPlainPath()) {
        // A plain path has at least one name, which makes path[0] below valid.
        const ObjectPath path = selector.plainPath();
        for (Scene* scene : world_.loadedScenes())
            for (GameObject* root : scene->rootObjects())
                if (root->name() == path[0]) collectPath(root, path, 1, out);
        return out;
    }
    std::vector<std::string> chain;
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
        // One chain serves the whole walk: a name is pushed on entry and popped on exit, so the
        // chain always runs from the root to the object being visited. The subject points into it
        // and must be tested before the children are visited.
        chain.push_back(o->name());
        SelectorSubject subject;
        subject.chain = &chain;
        // This is the object's own text; without the hook it stays unset and text filters match
        // nothing.
        if (hooks_.textOf) subject.text = hooks_.textOf(*o);
        for (Component* c : o->components()) subject.componentTypes.push_back(c->typeName());
        if (selectorMatches(selector, subject)) out.push_back(o);
        for (GameObject* c : o->children()) visit(c);
        chain.pop_back();
    };
    for (Scene* scene : world_.loadedScenes())
        for (GameObject* root : scene->rootObjects()) visit(root);
    return out;
}

// Returns null on failure and writes the reason to problem when one is given. Callers that need
// just the object may pass null for it.
GameObject* WorldRunnerHost::selectOne(const Selector& selector, bool requireActive, std::string* problem) const {
    auto fail = [&](std::string why) -> GameObject* {
        if (problem) *problem = std::move(why);
        return nullptr;
    };
    if (selector.isPlainPath()) {
        GameObject* o = resolve(selector.plainPath());
        if (!o) return fail(formatPath(selector.plainPath()) + " is missing");
        // resolve() prefers an active object, so getting an inactive one means that none at this
        // path is active.
        if (requireActive && !o->activeInHierarchy()) return fail(formatPath(selector.plainPath()) + " is inactive");
        return o;
    }
    const std::vector<GameObject*> all = select(selector);
    std::vector<GameObject*> picked;
    // The state filter comes before the index, so #N counts the remaining objects. With three
    // items of which the first is inactive, #0 picks the second when an active one is required.
    for (GameObject* o : all)
        if (!requireActive || o->activeInHierarchy()) picked.push_back(o);
    const char* which = requireActive ? "active object" : "object";
    if (selector.index) {
        // The parser accepts digits only, so a parsed index is not negative and the cast keeps its
        // value.
        if (static_cast<size_t>(*selector.index) < picked.size()) return picked[static_cast<size_t>(*selector.index)];
        std::string why = selector.source + ": only " + std::to_string(picked.size()) + " " + which +
                          (picked.size() == 1 ? "" : "s") + " match";
        for (size_t i = 0; i < picked.size() && i < kMaxListed; ++i)
            why += (i ? ", " : ": ") + std::string("#") + std::to_string(i) + " " + pathOf(*picked[i]);
        return fail(why);
    }
    if (picked.size() == 1) return picked[0];
    if (picked.size() > 1) {
        // Several matches without an index are an error, not a silent pick of the first. The
        // numbers listed are the ones to write after '#'.
        std::string why = std::to_string(picked.size()) + " " + which + "s match " + selector.source +
                          " (add #N to pick one):";
        for (size_t i = 0; i < picked.size() && i < kMaxListed; ++i)
            why += "\n    #" + std::to_string(i) + " " + pathOf(*picked[i]);
        if (picked.size() > kMaxListed) why += "\n    ...";
        return fail(why);
    }
    std::string why = std::string("no ") + which + " matches " + selector.source;
    // Candidates: inactive matches, else objects named like the last named segment.
    std::vector<const GameObject*> near;
    // Nothing was picked, so whatever matched at all was turned down for being inactive.
    for (GameObject* o : all) near.push_back(o);
    if (near.empty()) {
        std::string name;
        for (const auto& seg : selector.segments)
            if (!seg.name.empty() && seg.name != "*" && !seg.anyDepth()) name = seg.name;
        if (!name.empty()) {
            Selector byName;
            byName.segments = {{"**", {}}, {name, {}}};
            byName.source = "**/" + name;
            for (GameObject* o : select(byName)) near.push_back(o);
        }
    }
    if (near.empty()) return fail(why + "; nothing of that name either");
    why += "; candidates:";
    for (size_t i = 0; i < near.size() && i < kMaxListed; ++i) {
        why += "\n    " + pathOf(*near[i]) + " [" + stateOf(*near[i]) + "]";
        // The text is shown because a wrong text filter is a likely reason for the miss.
        if (hooks_.textOf)
            if (auto t = hooks_.textOf(*near[i])) why += " text=" + oneLine(*t);
    }
    return fail(why);
}

void WorldRunnerHost::runFrame() { world_.runFrame(frameSeconds_); }

double WorldRunnerHost::virtualSeconds() const { return world_.clock().unscaledTime(); }

bool WorldRunnerHost::quitRequested() const { return world_.quitRequested(); }

std::string WorldRunnerHost::activeSceneName() const {
    // Without an active scene the name is empty, not an error.
    Scene* s = world_.activeScene();
    return s ? s->name() : std::string();
}

std::vector<SelectorMatch> WorldRunnerHost::matches(const Selector& selector) const {
    std::vector<SelectorMatch> out;
    // Inactive objects are included, so callers must read the flag themselves.
    for (GameObject* o : select(selector)) out.push_back({pathOf(*o), o->activeInHierarchy()});
    return out;
}

// nullopt means that the selection works; otherwise the string is the message from selectOne().
std::optional<std::string> WorldRunnerHost::problemSelectingOne(const Selector& selector, bool requireActive) const {
    std::string problem;
    if (selectOne(selector, requireActive, &problem)) return std::nullopt;
    return problem;
}

std::optional<std::string> WorldRunnerHost::textAt(const Selector& selector) const {
    // A plain path reads its object in any state, as it always has.
    GameObject* o = selectOne(selector, !selector.isPlainPath(), nullptr);
    if (!o || !hooks_.textOf) return std::nullopt;
    // The object's own text wins over any text below it.
    if (auto t = hooks_.textOf(*o)) return t;
    // Else the first text among the descendants, depth-first.
    std::function<std::optional<std::string>(const GameObject&)> first = [&](const GameObject& g) {
        // Lets a script name a button and read the label under it. A child's whole subtree is
        // searched before its next sibling, and inactive descendants count too.
        for (GameObject* c : g.children()) {
            if (auto t = hooks_.textOf(*c)) return t;
            if (auto t = first(*c)) return t;
        }
        return std::optional<std::string>();
    };
    return first(*o);
}

void WorldRunnerHost::dumpObject(const GameObject& o, int depth, std::string& out, size_t maxLines) const {
    // Counts the lines already in out, so the cap spans roots and scenes together, scene headings
    // included. A maxLines of 0 means no cap.
    if (maxLines && static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) >= maxLines) return;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += o.name();
    out += " [" + stateOf(o) + "]";
    for (Component* c : o.components()) {
        out += ' ';
        out += c->typeName();
        if (!c->enabled()) out += "(disabled)";
    }
    if (hooks_.canvasRectOf)
        if (auto r = hooks_.canvasRectOf(o))
            out += " rect=(" + formatNumber(r->x) + ", " + formatNumber(r->y) + ", " + formatNumber(r->width) +
                   ", " + formatNumber(r->height) + ")";
    // Escaped to one line so that a text with breaks does not upset the layout or the line count.
    if (hooks_.textOf)
        if (auto t = hooks_.textOf(o)) out += " text=" + oneLine(*t);
    out += '\n';
    for (GameObject* c : o.children()) dumpObject(*c, depth + 1, out, maxLines);
}

std::string WorldRunnerHost::dump(const Selector* selector) const {
    std::string out;
    if (!selector) {
        for (Scene* scene : world_.loadedScenes()) {
            out += "scene " + scene->name() + "\n";
            // Depth 1 indents the roots under their scene's heading.
            for (GameObject* root : scene->rootObjects()) dumpObject(*root, 1, out, 0);
        }
        return out;
    }
    std::string problem;
    // Active state is not required, since a dump is often wanted for an object that is hidden. A
    // failed selection becomes the output and does not fail the step.
    GameObject* o = selectOne(*selector, false, &problem);
    if (!o) return problem + "\n";
    dumpObject(*o, 0, out, 0);
    return out;
}

std::string WorldRunnerHost::regionDump(const Selector& selector) const {
    // The deepest object reached by the selector's leading plain names.
    ObjectPath prefix;
    for (const auto& seg : selector.segments) {
        if (seg.name.empty() || seg.name == "*" || seg.anyDepth() || !seg.filters.empty()) break;
        prefix.push_back(seg.name);
    }
    // For a plain path the last name is dropped, so the dump starts at the parent and shows what
    // stands beside the object. A single name leaves nothing, and the scenes are dumped from their
    // roots.
    if (selector.isPlainPath()) prefix.pop_back();
    while (!prefix.empty() && !resolve(prefix)) prefix.pop_back();
    std::string out;
    if (!prefix.empty()) {
        // The loop above ended on a prefix that resolves, so the result is not null.
        dumpObject(*resolve(prefix), 0, out, kMaxRegionLines);
    } else {
        for (Scene* scene : world_.loadedScenes()) {
            out += "scene " + scene->name() + "\n";
            for (GameObject* root : scene->rootObjects()) dumpObject(*root, 1, out, kMaxRegionLines);
        }
    }
    if (static_cast<size_t>(std::count(out.begin(), out.end(), '\n')) >= kMaxRegionLines) out += "...\n";
    return out;
}

std::string WorldRunnerHost::dumpJson() const {
    using nlohmann::json;
    // Held in a std::function so that the lambda can call itself for the children.
    std::function<json(const GameObject&)> object = [&](const GameObject& o) {
        json j;
        j["name"] = o.name();
        j["activeSelf"] = o.activeSelf();
        j["activeInHierarchy"] = o.activeInHierarchy();
        json comps = json::array();
        for (Component* c : o.components()) comps.push_back({{"type", c->typeName()}, {"enabled", c->enabled()}});
        j["components"] = comps;
        // The rect and text keys appear only when their hook exists and returns a value.
        if (hooks_.canvasRectOf)
            if (auto r = hooks_.canvasRectOf(o)) j["rect"] = {r->x, r->y, r->width, r->height};
        if (hooks_.textOf)
            if (auto t = hooks_.textOf(o)) j["text"] = *t;
        json children = json::array();
        for (GameObject* c : o.children()) children.push_back(object(*c));
        j["children"] = children;
        return j;
    };
    json scenes = json::array();
    for (Scene* scene : world_.loadedScenes()) {
        json roots = json::array();
        for (GameObject* root : scene->rootObjects()) roots.push_back(object(*root));
        scenes.push_back({{"scene", scene->name()}, {"active", scene == world_.activeScene()}, {"roots", roots}});
    }
    // Names and texts may hold invalid UTF-8, on which dump() would throw without the replace
    // handler.
    return json{{"scenes", scenes}}.dump(1, ' ', false, json::error_handler_t::replace);
}

// At least one frame, unlike a wait step: 0 s gives 1 and 0.5 s at 60 fps gives 30. The tolerance
// keeps a rounding error from adding a frame.
int WorldRunnerHost::framesFor(double seconds) const {
    return std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6)));
}

ActionResult WorldRunnerHost::tap(const Selector& selector) {
    // The hook is checked before the selector, so a host without it reports unsupported even when
    // the object is missing too.
    if (!hooks_.tap) return ActionResult::unsupported("tap");
    std::string problem;
    // Requires an active object, as drag, longPress and swipe do; the selection message becomes
    // the step's failure.
    GameObject* o = selectOne(selector, true, &problem);
    if (!o) return ActionResult::failed(problem);
    return hooks_.tap(*o);
}

// Takes no selector, so nothing is looked up and the point goes to the hook as given.
ActionResult WorldRunnerHost::tapAt(double x, double y) {
    if (!hooks_.tapAt) return ActionResult::unsupported("tap-at");
    return hooks_.tapAt(x, y);
}

ActionResult WorldRunnerHost::drag(const Selector& selector, double x, double y) {
    if (!hooks_.drag) return ActionResult::unsupported("drag");
    std::string problem;
    GameObject* o = selectOne(selector, true, &problem);
    if (!o) return ActionResult::failed(problem);
    return hooks_.drag(*o, x, y);
}

ActionResult WorldRunnerHost::longPress(const Selector& selector, double seconds) {
    if (!hooks_.longPress) return ActionResult::unsupported("long-press");
    std::string problem;
    GameObject* o = selectOne(selector, true, &problem);
    if (!o) return ActionResult::failed(problem);
    // The hook takes its duration in frames, so the seconds are converted here with this host's
    // frame length.
    return hooks_.longPress(*o, framesFor(seconds));
}

ActionResult WorldRunnerHost::swipe(const Selector& selector, double dx, double dy, double seconds) {
    if (!hooks_.swipe) return ActionResult::unsupported("swipe");
    std::string problem;
    GameObject* o = selectOne(selector, true, &problem);
    if (!o) return ActionResult::failed(problem);
    // dx and dy are passed on unchanged as an offset; only the duration is converted.
    return hooks_.swipe(*o, dx, dy, framesFor(seconds));
}

// Names no target, so where the text goes is up to the hook.
ActionResult WorldRunnerHost::type(const std::string& text) {
    if (!hooks_.type) return ActionResult::unsupported("type");
    return hooks_.type(text);
}

ActionResult WorldRunnerHost::screenshot(const std::string& pngPath) {
    if (!hooks_.screenshot) return ActionResult::unsupported("screenshot");
    return hooks_.screenshot(pngPath);
}

}  // namespace engine::headless
