#pragma once
// Polymorphic records: a JSON object names its concrete type in the field
// "kind"; a std::shared_ptr<Base> field creates the registered derived type.
//
//   engine::registerKind<BaseGamePlayData>("BaseGamePlayData");   // a root
//   engine::registerKind<QuestionGamePlayData, BaseGamePlayData>("QuestionGamePlayData");
//
// Register at start-up, before documents are read (main thread). Parents and
// children may be registered in any order. The derived description includes
// its base's fields with t.base<Base>(). Kind records must be polymorphic
// (a virtual destructor is enough). The "is of my kind or derives from it"
// test is dynamic_cast / std::dynamic_pointer_cast, or by name through
// KindRegistry::isKindOf / isKindOrDerived.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/binding/RecordType.h"

namespace engine {

// Names and inheritance of every registered kind (process-wide).
class KindRegistry {
public:
    static KindRegistry& global();

    // parent: the base kind's C++ type, none for a root kind (it may be
    // registered later).
    void add(const std::string& name, std::type_index type, std::optional<std::type_index> parent);
    bool contains(const std::string& name) const;
    // True when `kind` is `base` or derives from it (by registered chain).
    bool isKindOf(const std::string& kind, const std::string& base) const;
    // The kind registered for a C++ type (use typeid(obj) for the dynamic type).
    std::optional<std::string> kindName(std::type_index type) const;
    // kind, its parent, ..., the root.
    std::vector<std::string> chain(const std::string& kind) const;

private:
    struct Info {
        std::type_index type;
        std::optional<std::type_index> parent;
    };
    std::map<std::string, Info> kinds_;
    std::map<std::type_index, std::string> names_;
};

// The dynamic type of `obj` is the kind `baseKind` or derives from it.
template <class T>
bool isKindOrDerived(const T& obj, const std::string& baseKind) {
    auto name = KindRegistry::global().kindName(typeid(obj));
    return name && KindRegistry::global().isKindOf(*name, baseKind);
}

// Concrete kinds that can be created through a std::shared_ptr<Base> field:
// Base itself (if registered and not abstract) and every registered type
// derived from it.
template <class Base>
class KindTable {
public:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::shared_ptr<Base>(const Json&, BindContext&)> create;
        std::function<Json(const Base&, BindContext&)> write;
    };

    static KindTable& get() {
        static KindTable table;
        return table;
    }

    void add(Entry e) {
        for (const auto& up : upward_) up(e);
        entries_.push_back(std::move(e));
    }
    // Every entry, now and later, is also offered to `up` (a base's table).
    void linkUpward(std::function<void(const Entry&)> up) {
        for (const auto& e : entries_) up(e);
        upward_.push_back(std::move(up));
    }
    const Entry* find(const std::string& name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const Entry* find(std::type_index type) const {
        for (const auto& e : entries_)
            if (e.type == type) return &e;
        return nullptr;
    }
    std::string names() const {
        std::string s;
        for (const auto& e : entries_) {
            if (!s.empty()) s += ", ";
            s += e.name;
        }
        return s;
    }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;
    std::vector<std::function<void(const Entry&)>> upward_;
};

namespace binding_detail {
template <class Base>
std::string kindLabel() {
    auto name = KindRegistry::global().kindName(typeid(Base));
    return name ? *name : RecordType<Base>::get().typeName();
}
}  // namespace binding_detail

// Registers T as kind `name`, derived from kind Base (Base = T for a root).
// Registering the same type under the same name again does nothing; a name
// taken by another type throws std::logic_error.
template <class T, class Base = T>
void registerKind(const std::string& name) {
    static_assert(IsRecord<T>, "a kind needs a field table");
    static_assert(std::is_base_of_v<Base, T>);
    if (KindRegistry::global().kindName(typeid(T)) == name) return;  // registered already
    std::optional<std::type_index> parent;
    if constexpr (!std::is_same_v<T, Base>) {
        static_assert(std::is_polymorphic_v<Base>, "kind bases must be polymorphic");
        parent = std::type_index(typeid(Base));
    }
    KindRegistry::global().add(name, typeid(T), parent);
    if constexpr (!std::is_abstract_v<T>) {
        typename KindTable<T>::Entry e{
            name, typeid(T),
            [](const Json& j, BindContext& ctx) {
                auto obj = std::make_shared<T>();
                RecordType<T>::get().readInto(j, *obj, ctx);
                return obj;
            },
            [name](const T& obj, BindContext& ctx) {
                Json out = RecordType<T>::get().write(obj, ctx);
                out[kKindField] = name;
                return out;
            }};
        KindTable<T>::get().add(std::move(e));
    }
    if constexpr (!std::is_same_v<T, Base>) {
        KindTable<T>::get().linkUpward([](const typename KindTable<T>::Entry& e) {
            auto create = e.create;
            auto write = e.write;
            typename KindTable<Base>::Entry up{
                e.name, e.type,
                [create](const Json& j, BindContext& ctx) -> std::shared_ptr<Base> { return create(j, ctx); },
                [write](const Base& obj, BindContext& ctx) { return write(dynamic_cast<const T&>(obj), ctx); }};
            KindTable<Base>::get().add(std::move(up));
        });
    }
}

// Reads a record through a kind-aware pointer: null gives nullptr; an object
// with "kind" creates that kind (which must be Base or derive from it); an
// object without "kind" creates Base itself (an error when Base is abstract).
template <class Base>
std::shared_ptr<Base> readShared(const Json& j, BindContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) ctx.failExpected("an object", j);
    const auto& table = KindTable<Base>::get();
    auto it = j.find(kKindField);
    if (it != j.end()) {
        const typename KindTable<Base>::Entry* entry = nullptr;
        {
            BindPathScope kindScope(ctx, kKindField);
            if (!it->is_string()) ctx.failExpected("a kind name", *it);
            const auto& name = it->template get_ref<const std::string&>();
            entry = table.find(name);
            if (!entry) {
                if (KindRegistry::global().contains(name))
                    ctx.fail("kind \"" + name + "\" is not a " + binding_detail::kindLabel<Base>());
                ctx.fail("unknown kind \"" + name + "\" (known: " + table.names() + ")");
            }
        }
        return entry->create(j, ctx);
    }
    if constexpr (std::is_abstract_v<Base>) {
        ctx.fail("missing field \"kind\" (expected one of: " + table.names() + ")");
    } else {
        static_assert(IsRecord<Base>, "shared_ptr field of a type without a field table");
        auto obj = std::make_shared<Base>();
        RecordType<Base>::get().readInto(j, *obj, ctx);
        return obj;
    }
}

template <class Base>
Json writeShared(const std::shared_ptr<Base>& obj, BindContext& ctx) {
    if (!obj) return Json(nullptr);
    if (const auto* entry = KindTable<Base>::get().find(std::type_index(typeid(*obj)))) return entry->write(*obj, ctx);
    if constexpr (IsRecord<Base>) {
        Json out = RecordType<Base>::get().write(*obj, ctx);
        if (auto name = KindRegistry::global().kindName(typeid(Base))) out[kKindField] = *name;
        return out;
    } else {
        ctx.fail("cannot write an object of unregistered kind " + demangledTypeName(typeid(*obj)));
    }
}

template <class T>
    requires IsRecord<T>
struct ValueCodec<std::shared_ptr<T>> {
    static void read(const Json& j, std::shared_ptr<T>& out, BindContext& ctx) { out = readShared<T>(j, ctx); }
    static Json write(const std::shared_ptr<T>& v, BindContext& ctx) { return writeShared<T>(v, ctx); }
};

}  // namespace engine
