/*
 * Maps type names to component factories, and C++ types to names and copy functions. Each name
 * holds a list of registrations kept sorted by module order, so a lookup by name takes the front
 * entry. Changing registrations or module orders clears the cache of type names, which fills again
 * on demand. Pointers handed out by the lookups point into those lists, so do not keep them across
 * a later registration, reordering or removal.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <climits>

#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine {

ComponentRegistry& ComponentRegistry::global() {
    // Built on first use, so registrars that run during static initialisation in other source
    // files find it ready.
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    setModuleOrder("Engine", 0);
    add<Transform>("Engine", "Transform");
    add<RectTransform>("Engine", "RectTransform");
}

void ComponentRegistry::setModuleOrder(const std::string& module, int order) {
    nameCache_.clear();
    moduleOrders_[module] = order;
    if (std::find(moduleMentions_.begin(), moduleMentions_.end(), module) == moduleMentions_.end())
        moduleMentions_.push_back(module);
    // Existing lists were sorted under the old keys, so they are sorted again; entries with equal
    // keys keep their relative order.
    for (auto& [name, entries] : byName_)
        std::stable_sort(entries.begin(), entries.end(), [this](const ComponentType& a, const ComponentType& b) {
            return orderKey(a.module) < orderKey(b.module);
        });
}

int ComponentRegistry::moduleOrder(const std::string& module) const {
    auto it = moduleOrders_.find(module);
    return it == moduleOrders_.end() ? INT_MAX : it->second;
}

// Unordered modules sort after ordered ones, by first mention.
int ComponentRegistry::orderKey(const std::string& module) const {
    auto it = moduleOrders_.find(module);
    if (it != moduleOrders_.end()) return it->second;
    auto m = std::find(moduleMentions_.begin(), moduleMentions_.end(), module);
    // INT_MAX / 2 is 1073741823, so a module at index 2 of the mentions gets 1073741825, behind
    // any explicit order below that offset.
    return INT_MAX / 2 + static_cast<int>(m - moduleMentions_.begin());
}

void ComponentRegistry::addType(const std::string& module, const std::string& typeName, std::type_index type,
                                std::function<std::unique_ptr<Component>()> create, bool wantsUpdate,
                                bool wantsLateUpdate) {
    nameCache_.clear();
    if (std::find(moduleMentions_.begin(), moduleMentions_.end(), module) == moduleMentions_.end())
        moduleMentions_.push_back(module);
    auto& entries = byName_[typeName];
    for (auto& e : entries)
        if (e.module == module) {  // re-registration in the same module replaces
            // The entry can stay in place because its module, and so its sort key, is unchanged.
            e = ComponentType{typeName, module, type, std::move(create), wantsUpdate, wantsLateUpdate};
            return;
        }
    entries.push_back(ComponentType{typeName, module, type, std::move(create), wantsUpdate, wantsLateUpdate});
    std::stable_sort(entries.begin(), entries.end(), [this](const ComponentType& a, const ComponentType& b) {
        return orderKey(a.module) < orderKey(b.module);
    });
}

const ComponentType* ComponentRegistry::find(const std::string& typeName) const {
    auto it = byName_.find(typeName);
    if (it == byName_.end() || it->second.empty()) return nullptr;
    return &it->second.front();
}

std::vector<const ComponentType*> ComponentRegistry::findAll(const std::string& typeName) const {
    std::vector<const ComponentType*> out;
    auto it = byName_.find(typeName);
    if (it != byName_.end())
        for (auto& e : it->second) out.push_back(&e);
    return out;
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
    auto cached = nameCache_.find(type);
    if (cached != nameCache_.end()) return cached->second;
    const ComponentType* best = nullptr;
    // The strict comparison keeps the first hit on a tie, so a type with two names in one module
    // reports the one that sorts first in the map.
    for (auto& [name, entries] : byName_)
        for (auto& e : entries)
            if (e.type == type && (!best || orderKey(e.module) < orderKey(best->module))) best = &e;
    std::string name = best ? best->name : std::string();
    // Misses are cached too, as an empty string, so a new registration has to clear the cache to
    // become visible here.
    nameCache_.emplace(type, name);
    return name;
}

void ComponentRegistry::setCopier(std::type_index type, Copier copier) { copiers_[type] = copier; }

std::unique_ptr<Component> ComponentRegistry::copy(const Component& original) const {
    // typeid on a reference gives the dynamic type, so a RectTransform passed as a Component is
    // looked up as RectTransform.
    auto it = copiers_.find(typeid(original));
    if (it == copiers_.end()) return nullptr;
    return it->second(original);
}

// Copiers stay, as they are keyed by C++ type and not by module.
void ComponentRegistry::removeModule(const std::string& module) {
    nameCache_.clear();
    for (auto it = byName_.begin(); it != byName_.end();) {
        auto& entries = it->second;
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [&](const ComponentType& e) { return e.module == module; }),
                      entries.end());
        it = entries.empty() ? byName_.erase(it) : std::next(it);
    }
    moduleOrders_.erase(module);
    moduleMentions_.erase(std::remove(moduleMentions_.begin(), moduleMentions_.end(), module),
                          moduleMentions_.end());
}

}  // namespace engine
