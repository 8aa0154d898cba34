#pragma once
// Ref<T> fields bound from JSON: references to objects inside the same
// template (or scene) by path.
//   "#Panel/Title"                              the object at Panel/Title
//   {"ref": "Panel/Title"}                      the same
//   {"ref": "Panel/Title", "component": "Text"} its component named Text
//   "#" or {"ref": ""}                          the template root
//   null or ""                                  no reference
// Paths are relative to the template root; in a scene the first segment
// names a root object. A Ref<SomeComponent> without "component" takes the
// first component of that C++ type on the object. Binding happens once the
// whole tree exists, so references may point anywhere in it, nested prefab
// instances included. A path that finds nothing, a missing component or a
// component of the wrong type is a BindError at the field.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/binding/BindContext.h"
#include "engine/binding/ValueCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

struct ObjectReference {
    bool none = true;
    std::string path;
    std::string component;  // registered type name; empty: by C++ type

    // Reads the JSON forms above; throws BindError for anything else.
    static ObjectReference read(const Json& j, BindContext& ctx);
    // The object it names in the context's PrefabBindScope (error when absent
    // or when no scope is set).
    GameObject* resolveObject(BindContext& ctx) const;
    // The named (or first matching) component; `matches` tests the C++ type,
    // `typeLabel` names it in messages.
    Component* resolveComponent(BindContext& ctx, bool (*matches)(Component*), const std::string& typeLabel) const;
    // The JSON for a target (null when empty or outside the scope).
    static Json write(const Object* target, BindContext& ctx);
};

// Name of a component type for messages: its registered name, else the C++ name.
std::string componentTypeLabel(const std::type_info& type);

template <class T>
    requires std::is_base_of_v<Object, T>
struct ValueCodec<Ref<T>> {
    static void read(const Json& j, Ref<T>& out, BindContext& ctx) {
        ObjectReference r = ObjectReference::read(j, ctx);
        if (r.none) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!r.component.empty()) ctx.fail("a GameObject reference cannot name a component");
            out = r.resolveObject(ctx);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields must target GameObject or a component");
            auto matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
            out = dynamic_cast<T*>(r.resolveComponent(ctx, matches, componentTypeLabel(typeid(T))));
        }
    }
    static Json write(const Ref<T>& v, BindContext& ctx) { return ObjectReference::write(v.get(), ctx); }
};

}  // namespace engine
