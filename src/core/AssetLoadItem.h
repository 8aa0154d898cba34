#pragma once
// A list of what was loaded from the asset catalogue, released together.
// Loads block until complete and return the asset (or the list of assets);
// nothing is cached by key: two loads of one address make two entries and
// CleanAll releases each once, through the load's own handle (so another
// holder of the same asset keeps its reference and its handle). A failed
// load returns nullptr; its entry still releases the load's reference.
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"

class AssetLoadItem {
public:
    // One load: the loaded object (an asset or a list; empty when the load
    // failed) and the handle it came from.
    struct Entry {
        std::shared_ptr<const void> object;
        engine::AsyncOperationHandle handle;
    };

    template <class T>
    using List = engine::AssetCatalogue::List<T>;

    std::vector<Entry> objList;

    // Uses the global asset catalogue.
    AssetLoadItem() = default;
    explicit AssetLoadItem(engine::AssetCatalogue& catalogue) : catalogue_(&catalogue) {}
    AssetLoadItem(const AssetLoadItem&) = delete;
    AssetLoadItem& operator=(const AssetLoadItem&) = delete;

    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& str) {
        return keep(catalogue().loadAsset<T>(str));
    }
    template <class T>
    std::shared_ptr<T> LoadAsset(const engine::AssetReference& assetReference) {
        return keep(catalogue().loadAsset<T>(assetReference));
    }
    template <class T>
    std::shared_ptr<List<T>> LoadAssets(const engine::AssetReference& assetReference) {
        return keep(catalogue().loadAssets<T>(assetReference));
    }
    template <class T>
    std::shared_ptr<List<T>> LoadAssets(const std::string& path) {
        return keep(catalogue().loadAssets<T>(path));
    }

    // Releases every entry in list order, then empties the list.
    void CleanAll();

private:
    engine::AssetCatalogue& catalogue() const {
        return catalogue_ ? *catalogue_ : engine::AssetCatalogue::global();
    }

    template <class R>
    std::shared_ptr<R> keep(engine::AsyncHandle<R> handle) {
        std::shared_ptr<R> result = handle.waitForCompletion();
        objList.push_back(Entry{result, handle});
        return result;
    }

    engine::AssetCatalogue* catalogue_ = nullptr;
};
