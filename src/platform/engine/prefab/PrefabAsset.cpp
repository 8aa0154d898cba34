#include "engine/prefab/PrefabAsset.h"

#include <stdexcept>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

PrefabAsset::PrefabAsset(std::string address, GameObject* stagedRoot)
    : address_(std::move(address)), root_(stagedRoot) {}

PrefabAsset::~PrefabAsset() {
    if (GameObject* r = root_.get(); r && !r->isDestroying()) r->world()->destroyImmediate(r);
}

std::shared_ptr<PrefabAsset> PrefabAsset::fromJson(const Json& document, const std::string& address,
                                                   PrefabBuilder::NestedLoader nested) {
    PrefabBuilder builder(World::require(), address, std::move(nested));
    GameObject* root = builder.buildTemplate(document);
    return std::make_shared<PrefabAsset>(address, root);
}

std::shared_ptr<PrefabAsset> PrefabAsset::fromText(std::string_view text, const std::string& address,
                                                   PrefabBuilder::NestedLoader nested) {
    return fromJson(parseJson(text, address), address, std::move(nested));
}

PrefabBuilder::NestedLoader PrefabAsset::catalogueLoader(AssetCatalogue& catalogue) {
    // Handles are released when the last copy of the loader goes away.
    struct Held {
        std::vector<AsyncHandle<PrefabAsset>> handles;
        ~Held() {
            for (auto& h : handles)
                if (h.valid()) h.release();
        }
    };
    auto held = std::make_shared<Held>();
    AssetCatalogue* cat = &catalogue;
    return [held, cat](const std::string& address) -> std::shared_ptr<PrefabAsset> {
        auto h = cat->loadAsset<PrefabAsset>(address);
        held->handles.push_back(h);
        auto asset = h.waitForCompletion();
        if (h.status() != AsyncStatus::Succeeded || !asset) {
            std::string error = h.operationException();
            throw std::runtime_error(error.empty() ? "load failed" : error);
        }
        return asset;
    };
}

GameObject* PrefabAsset::instantiate(GameObject* parent) const {
    GameObject* r = root_.get();
    if (!r) throw std::logic_error("prefab " + address_ + " no longer exists (its world is gone)");
    return r->world()->instantiate(*r, parent);
}

void registerPrefabLoader(AssetCatalogue& catalogue) {
    AssetCatalogue* cat = &catalogue;
    catalogue.registerLoader<PrefabAsset>(
        [cat](const AssetSource& s) {
            AssetCatalogue& nestedFrom = s.catalogue ? *s.catalogue : *cat;
            return PrefabAsset::fromText(s.text(), s.address, PrefabAsset::catalogueLoader(nestedFrom));
        },
        {".prefab"});
}

void registerPrefabLoader() { registerPrefabLoader(AssetCatalogue::global()); }

}  // namespace engine
