/*
 * Converts between JSON reference forms and live objects. Binding runs in two steps: read() checks
 * the form and keeps only a path and an optional component name, then the resolve methods look
 * these up in the PrefabBindScope of the context. write() goes the other way, from a live target
 * back to its path. Reading reports problems through the context, while writing yields null for a
 * target it cannot name.
 */
#include "engine/prefab/ObjectReference.h"

#include "engine/binding/RecordType.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/PrefabBindScope.h"

namespace engine {

namespace {
const PrefabBindScope& requireScope(BindContext& ctx) {
    const PrefabBindScope* scope = PrefabBindScope::of(ctx);
    // The dereference below relies on fail() throwing instead of returning.
    if (!scope) ctx.fail("object references can only be bound inside a template or scene");
    return *scope;
}
}  // namespace

// The registry gives an empty name for an unregistered type, which selects the C++ name.
std::string componentTypeLabel(const std::type_info& type) {
    std::string name = ComponentRegistry::global().nameOf(type);
    return name.empty() ? demangledTypeName(type) : name;
}

// none stays true until a form has been accepted, so each early return of r means no reference.
ObjectReference ObjectReference::read(const Json& j, BindContext& ctx) {
    ObjectReference r;
    if (j.is_null()) return r;
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s.empty()) return r;
        if (s.front() != '#') ctx.fail("expected an object reference \"#path\", found \"" + s + "\"");
        r.none = false;
        // "#Panel/Title" gives the path "Panel/Title"; "#" alone gives an empty path, which is the
        // root and not a missing reference.
        r.path = s.substr(1);
        return r;
    }
    if (!j.is_object()) ctx.failExpected("an object reference (\"#path\" or {\"ref\": path})", j);
    // Unknown keys are checked before the required one, so a misspelt "ref" is reported as an
    // unknown field.
    for (const auto& item : j.items()) {
        if (item.key() == "ref" || item.key() == "component") continue;
        BindPathScope scope(ctx, item.key());
        ctx.fail("unknown field");
    }
    auto ref = j.find("ref");
    if (ref == j.end()) {
        BindPathScope scope(ctx, "ref");
        ctx.fail("missing required field");
    }
    {
        BindPathScope scope(ctx, "ref");
        if (!ref->is_string()) ctx.failExpected("a path string", *ref);
        r.path = ref->get<std::string>();
    }
    if (auto c = j.find("component"); c != j.end()) {
        BindPathScope scope(ctx, "component");
        if (!c->is_string() || c->get_ref<const std::string&>().empty()) ctx.failExpected("a component type name", *c);
        r.component = c->get<std::string>();
    }
    r.none = false;
    return r;
}

GameObject* ObjectReference::resolveObject(BindContext& ctx) const {
    GameObject* target = requireScope(ctx).find(path);
    if (!target) ctx.fail("no object at path \"" + path + "\"");
    return target;
}

// Without a component name the first component that passes matches wins. With a name, the first
// component of that name decides: if its C++ type is wrong, binding fails without trying later
// ones.
Component* ObjectReference::resolveComponent(BindContext& ctx, bool (*matches)(Component*),
                                             const std::string& typeLabel) const {
    GameObject* target = resolveObject(ctx);
    if (component.empty()) {
        for (Component* c : target->components())
            if (matches(c)) return c;
        ctx.fail("object \"" + path + "\" has no " + typeLabel + " component");
    }
    for (Component* c : target->components()) {
        if (c->typeName() != component) continue;
        if (!matches(c)) ctx.fail("component " + component + " of \"" + path + "\" is not a " + typeLabel);
        return c;
    }
    ctx.fail("object \"" + path + "\" has no component " + component);
}

Json ObjectReference::write(const Object* target, BindContext& ctx) {
    const PrefabBindScope* scope = PrefabBindScope::of(ctx);
    // Unlike resolving, writing outside a template or scene is allowed and gives null.
    if (!target || !scope) return nullptr;
    const GameObject* object = dynamic_cast<const GameObject*>(target);
    const Component* component = object ? nullptr : dynamic_cast<const Component*>(target);
    if (component) object = component->gameObject();
    std::string path;
    if (!object || !scope->pathOf(object, path)) return nullptr;
    if (!component) return Json("#" + path);
    // The type name is included because a bare path would bind to the first component of the
    // field's type, perhaps a different one.
    return Json{{"ref", path}, {"component", component->typeName()}};
}

}  // namespace engine
