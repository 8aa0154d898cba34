#pragma once
// A loader component owning one AssetLoadItem, released when the component
// is destroyed. Two are shared: Instance() lives on the current scene's
// manager container and goes with the scene; PermanentInstance() lives for
// the whole run.
#include <memory>
#include <string>

#include "core/AssetLoadItem.h"
#include "engine/core/Component.h"

class AssetLoadManager : public engine::Component {
public:
    AssetLoadItem assetLoadItem;

    // Created on first use; nullptr once the application is ending.
    static AssetLoadManager* Instance();
    static AssetLoadManager* PermanentInstance();

    AssetLoadManager() = default;
    // Copies start with an empty item of their own.
    AssetLoadManager(const AssetLoadManager& other) : engine::Component(other) {}

    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& str) {
        return assetLoadItem.LoadAsset<T>(str);
    }
    template <class T>
    std::shared_ptr<T> LoadAsset(const engine::AssetReference& assetReference) {
        return assetLoadItem.LoadAsset<T>(assetReference);
    }
    template <class T>
    std::shared_ptr<AssetLoadItem::List<T>> LoadAssets(const engine::AssetReference& assetReference) {
        return assetLoadItem.LoadAssets<T>(assetReference);
    }
    template <class T>
    std::shared_ptr<AssetLoadItem::List<T>> LoadAssets(const std::string& path) {
        return assetLoadItem.LoadAssets<T>(path);
    }

    void onDestroy() override;
};
