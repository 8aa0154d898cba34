#pragma once
// Component types by name, grouped in modules with a load order. When two
// modules register the same type name, the one first in load order wins
// (lower order first; equal orders by first registration).
//
// Registration: each module provides a plain function that registers its
// types (e.g. `void registerLobbyComponents(ComponentRegistry&)`) and the
// program calls it at start-up. ENGINE_REGISTER_COMPONENT(T) registers at
// static-initialisation time as well, but a static library drops an object
// file nothing refers to, so rely on it only in code that is linked anyway
// (or pull the file in with ENGINE_LINK_COMPONENT(T)).
//
// The registry also keeps a copier per C++ type (copy construction) for
// copying hierarchies; addComponent<T>() records it for T automatically.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::string module;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    bool wantsUpdate = true;
    bool wantsLateUpdate = true;
};

class ComponentRegistry {
public:
    using Copier = std::unique_ptr<Component> (*)(const Component&);

    static ComponentRegistry& global();

    // Gives a module its load order (default: after every ordered module, in
    // order of first mention).
    void setModuleOrder(const std::string& module, int order);
    int moduleOrder(const std::string& module) const;

    template <class T>
    void add(const std::string& module, const std::string& typeName) {
        addType(module, typeName, typeid(T), [] { return std::unique_ptr<Component>(new T()); },
                detail::overridesUpdate<T>(), detail::overridesLateUpdate<T>());
        recordCopier<T>();
    }
    // Registers T unless some module already registered the name, so that
    // registration functions can be called more than once.
    template <class T>
    void addIfAbsent(const std::string& module, const std::string& typeName) {
        if (find(typeName) == nullptr) add<T>(module, typeName);
    }
    void addType(const std::string& module, const std::string& typeName, std::type_index type,
                 std::function<std::unique_ptr<Component>()> create, bool wantsUpdate, bool wantsLateUpdate);

    // The winning registration for a name, or nullptr.
    const ComponentType* find(const std::string& typeName) const;
    // Every registration of a name, in load order.
    std::vector<const ComponentType*> findAll(const std::string& typeName) const;
    // The registered name of a C++ type (first module in load order), or "".
    std::string nameOf(std::type_index type) const;

    template <class T>
    void recordCopier() {
        if constexpr (std::is_copy_constructible_v<T>)
            setCopier(typeid(T), [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            });
    }
    void setCopier(std::type_index type, Copier copier);
    // A copy of `original` (same dynamic type), or nullptr when its type has
    // no copier.
    std::unique_ptr<Component> copy(const Component& original) const;

    // Removes the registrations of one module (tests).
    void removeModule(const std::string& module);

private:
    ComponentRegistry();
    int orderKey(const std::string& module) const;

    std::map<std::string, int> moduleOrders_;
    std::vector<std::string> moduleMentions_;
    std::map<std::string, std::vector<ComponentType>> byName_;
    std::unordered_map<std::type_index, Copier> copiers_;
    mutable std::unordered_map<std::type_index, std::string> nameCache_;
};

namespace detail {
template <class T>
struct ComponentRegistrar {
    ComponentRegistrar(const char* module, const char* name) { ComponentRegistry::global().add<T>(module, name); }
};
}  // namespace detail

}  // namespace engine

#ifndef ENGINE_COMPONENT_MODULE
#define ENGINE_COMPONENT_MODULE "Game"
#endif

// Registers T under its class name in the module ENGINE_COMPONENT_MODULE
// (define it before including this header to pick another module). Use at
// namespace scope, outside any namespace, with an unqualified type name.
#define ENGINE_REGISTER_COMPONENT(T)                                                                      \
    extern int engineComponentAnchor_##T;                                                                 \
    int engineComponentAnchor_##T = ((void)::engine::detail::ComponentRegistrar<T>(ENGINE_COMPONENT_MODULE, \
                                                                                  #T),                   \
                                     0)
// Forces the object file holding ENGINE_REGISTER_COMPONENT(T) into the link.
#define ENGINE_LINK_COMPONENT(T)          \
    extern int engineComponentAnchor_##T; \
    [[maybe_unused, gnu::used]] static int* engineComponentLink_##T = &engineComponentAnchor_##T
