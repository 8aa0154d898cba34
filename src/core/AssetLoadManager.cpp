/*
 * Fetches the two shared loaders from SingletonManager, its flag choosing which, and empties the
 * asset item on destruction.
 */
#include "core/AssetLoadManager.h"

#include "core/SingletonManager.h"

AssetLoadManager* AssetLoadManager::Instance() { return SingletonManager::GetInstance<AssetLoadManager>(false); }

AssetLoadManager* AssetLoadManager::PermanentInstance() {
    return SingletonManager::GetInstance<AssetLoadManager>(true);
}

void AssetLoadManager::onDestroy() { assetLoadItem.CleanAll(); }
