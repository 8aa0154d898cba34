#pragma once
// Field tables of component types, for binding the "components" entries of
// templates and scenes. A component type opts in with a field table:
//
//   class Label : public engine::Component {
//   public:
//       int fontSize = 14;
//       engine::Ref<engine::GameObject> target;          // "#Panel/Icon"
//       engine::AssetReference font;                     // "Assets/.../x.ttf", loaded later
//       engine::LoadedAsset<Sprite> icon;                // loaded while building (LoadedAsset.h)
//       void setText(std::string t);  const std::string& text() const;
//       static void describeFields(engine::RecordType<Label>& t) {
//           t.field("fontSize", &Label::fontSize);
//           t.field("target", &Label::target);
//           t.field("font", &Label::font);
//           t.field("icon", &Label::icon);
//           engine::bindProperty(t, "text", &Label::text, &Label::setText);
//       }
//   };
//   engine::registerComponentType<Label>("UI", "Label");   // type by name + fields
//   // or, for a type registered elsewhere: engine::registerComponentFields<Label>();
//   // or without touching the class:
//   engine::registerComponentFields<Label>([](engine::RecordType<Label>& t) { ... });
//
// A component type without a table accepts no fields. Tables are looked up
// by the exact C++ type of the component; a derived type lists its base's
// fields with t.base<Base>().
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RefVisitor.h"
#include "engine/prefab/LoadedAsset.h"
#include "engine/prefab/ObjectReference.h"

namespace engine {

class ComponentFieldTables {
public:
    struct Entry {
        const RecordTypeBase* table = nullptr;
        // The component as a pointer to the record type the table expects.
        void* (*record)(Component*) = nullptr;
        std::shared_ptr<const RecordTypeBase> owned;
    };

    static ComponentFieldTables& global();

    // The table of T's description (describeFields / RecordDescription).
    template <class T>
        requires std::is_base_of_v<Component, T> && IsRecord<T>
    void add() {
        set(typeid(T), Entry{&RecordType<T>::get(), &recordOf<T>, nullptr});
    }
    // A table built by `describe` (later registrations replace earlier ones).
    template <class T>
        requires std::is_base_of_v<Component, T>
    void add(const std::function<void(RecordType<T>&)>& describe) {
        auto table = std::make_shared<RecordType<T>>();
        table->setName(componentTypeLabel(typeid(T)));
        describe(*table);
        set(typeid(T), Entry{table.get(), &recordOf<T>, table});
    }

    // nullptr when the type has no table.
    const Entry* find(std::type_index type) const;
    void remove(std::type_index type);

private:
    template <class T>
    static void* recordOf(Component* c) {
        return static_cast<void*>(dynamic_cast<T*>(c));
    }
    void set(std::type_index type, Entry entry);

    std::unordered_map<std::type_index, Entry> tables_;
};

template <class T>
void registerComponentFields() {
    ComponentFieldTables::global().add<T>();
}
template <class T>
void registerComponentFields(const std::function<void(RecordType<T>&)>& describe) {
    ComponentFieldTables::global().add<T>(describe);
}

// Registers T by name in `module` and, when it describes fields, its table.
template <class T>
void registerComponentType(const std::string& module, const std::string& typeName) {
    ComponentRegistry::global().add<T>(module, typeName);
    if constexpr (IsRecord<T>) registerComponentFields<T>();
}

// A field bound through a getter and a setter (for properties whose setter
// does more than assign, e.g. marks the component dirty).
template <class T, class C, class G, class V>
    requires std::is_base_of_v<C, T>
void bindProperty(RecordType<T>& t, std::string name, G (C::*getter)() const, void (C::*setter)(V),
                  bool isRequired = false) {
    using Value = std::remove_cvref_t<V>;
    static_assert(Bindable<Value>, "property type has no ValueCodec");
    t.custom(
        std::move(name),
        [setter](const Json& j, T& obj, BindContext& ctx) {
            Value value{};
            ValueCodec<Value>::read(j, value, ctx);
            (static_cast<C&>(obj).*setter)(std::move(value));
        },
        [getter](const T& obj, BindContext& ctx) {
            Value value = (static_cast<const C&>(obj).*getter)();
            return ValueCodec<Value>::write(value, ctx);
        },
        isRequired);
}

}  // namespace engine
