/*
 * Builds a resource's stored key strings from its enumeration name or its decimal number, so the
 * resource with value 0 keeps its recovery stamp under "0RecoverTimeStamp", whatever its name.
 */
#include "persistence/ResourceKeys.h"

#include <cstdint>

namespace {
std::string decimal(ItemType itemType) { return std::to_string(static_cast<int32_t>(itemType)); }
}  // namespace

std::string ResourceBaseKey(ItemType itemType) {
    for (const auto& entry : engine::EnumBinding<ItemType>::entries)
        if (entry.value == itemType) return std::string(entry.name);
    return decimal(itemType);
}

std::string ResourceRecoverTimeStampKey(ItemType itemType) { return decimal(itemType) + "RecoverTimeStamp"; }

std::string ResourceAdditionKey(ItemType itemType) { return decimal(itemType) + "AdditionKey"; }
