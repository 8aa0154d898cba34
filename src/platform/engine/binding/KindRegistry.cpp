/*
 * Keeps two maps that mirror each other, kind name to type and parent, and type to kind name.
 * Ancestry is not stored as a list: chain() rebuilds it by hopping between the maps, and
 * isKindOf() searches the result.
 */
#include "engine/binding/KindRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

static std::string demangle(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string s = (status == 0 && name) ? name : mangled;
    // The demangler allocates with malloc, so the text is copied first and then freed here;
    // freeing null after a failure is harmless.
    std::free(name);
    return s;
}

std::string demangledTypeName(const std::type_info& type) { return demangle(type.name()); }
std::string demangledTypeName(std::type_index type) { return demangle(type.name()); }

KindRegistry& KindRegistry::global() {
    static KindRegistry registry;
    return registry;
}

void KindRegistry::add(const std::string& name, std::type_index type, std::optional<std::type_index> parent) {
    auto it = kinds_.find(name);
    if (it != kinds_.end() && it->second.type != type)
        throw std::logic_error("kind \"" + name + "\" is already registered for another type");
    kinds_.insert_or_assign(name, Info{type, parent});
    names_.insert_or_assign(type, name);
}

bool KindRegistry::contains(const std::string& name) const { return kinds_.count(name) != 0; }

// An unregistered kind has an empty chain, so it is not even a kind of itself.
bool KindRegistry::isKindOf(const std::string& kind, const std::string& base) const {
    for (const auto& k : chain(kind))
        if (k == base) return true;
    return false;
}

std::optional<std::string> KindRegistry::kindName(std::type_index type) const {
    auto it = names_.find(type);
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> KindRegistry::chain(const std::string& kind) const {
    std::vector<std::string> out;
    std::string cur = kind;
    // The size bound ends a parent cycle: two kinds naming each other stop after three entries.
    while (out.size() <= kinds_.size()) {
        auto it = kinds_.find(cur);
        if (it == kinds_.end()) break;
        out.push_back(cur);
        if (!it->second.parent) break;
        auto parent = names_.find(*it->second.parent);
        // A parent that is not registered yet ends the chain early, without an error.
        if (parent == names_.end()) break;
        cur = parent->second;
    }
    return out;
}

}  // namespace engine
