/*
 * Stores field tables in one process-wide registry, created on first use and keyed by exact
 * component type.
 */
#include "engine/prefab/ComponentFields.h"

namespace engine {

ComponentFieldTables& ComponentFieldTables::global() {
    static ComponentFieldTables tables;
    return tables;
}

// The pointer survives later insertions, but not remove() of the same type.
const ComponentFieldTables::Entry* ComponentFieldTables::find(std::type_index type) const {
    auto it = tables_.find(type);
    return it == tables_.end() ? nullptr : &it->second;
}

void ComponentFieldTables::remove(std::type_index type) { tables_.erase(type); }

void ComponentFieldTables::set(std::type_index type, Entry entry) { tables_[type] = std::move(entry); }

}  // namespace engine
