/*
 * Keeps the shared-pool registry; after CleanUpAll, earlier holders keep their emptied pool while
 * GetPool(false) makes new ones.
 */
#include "core/ResourcePool.h"

std::unordered_map<std::type_index, std::shared_ptr<ResourcePool<>>> ResourcePool<>::resourcePoolReferences;

void ResourcePool<>::CleanUpAll() {
    for (auto& [type, pool] : resourcePoolReferences)
        if (pool) pool->ResetResourcePool();
    resourcePoolReferences.clear();
}
