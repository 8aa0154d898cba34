/*
 * Owns a staged template tree and makes live copies of it. Text is parsed to JSON, PrefabBuilder
 * turns that into a tree, and the asset keeps the root through a Ref, which reads as null once the
 * object is gone. The registered loader takes the same path.
 */
#include "engine/prefab/PrefabAsset.h"

#include <stdexcept>

#include "engine/assets/AssetCatalogue.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

PrefabAsset::PrefabAsset(std::string address, GameObject* stagedRoot)
    : address_(std::move(address)), root_(stagedRoot) {}

PrefabAsset::~PrefabAsset() {
    // The tree may already have gone with its world, or be in the middle of destruction.
    if (GameObject* r = root_.get(); r && !r->isDestroying()) r->world()->destroyImmediate(r);
}

std::shared_ptr<PrefabAsset> PrefabAsset::fromJson(const Json& document, const std::string& address,
                                                   AssetCatalogue* catalogue) {
    // Needs a current World, which will own the built tree.
    PrefabBuilder builder(World::require(), address, catalogue ? *catalogue : AssetCatalogue::global());
    GameObject* root = builder.buildTemplate(document);
    return std::make_shared<PrefabAsset>(address, root);
}

std::shared_ptr<PrefabAsset> PrefabAsset::fromText(std::string_view text, const std::string& address,
                                                   AssetCatalogue* catalogue) {
    return fromJson(parseJson(text, address), address, catalogue);
}

GameObject* PrefabAsset::instantiate(GameObject* parent) const {
    GameObject* r = root_.get();
    if (!r) throw std::logic_error("prefab " + address_ + " no longer exists (its world is gone)");
    // The copy is made in the template's own world, whichever world is current.
    return r->world()->instantiate(*r, parent);
}

void registerPrefabLoader(AssetCatalogue& catalogue) {
    // The loader keeps this raw pointer, so the catalogue must outlive it; a catalogue given by
    // the source takes precedence.
    AssetCatalogue* cat = &catalogue;
    catalogue.registerLoader<PrefabAsset>(
        [cat](const AssetSource& s) { return PrefabAsset::fromText(s.text(), s.address, s.catalogue ? s.catalogue : cat); },
        {".prefab"});
}

void registerPrefabLoader() { registerPrefabLoader(AssetCatalogue::global()); }

}  // namespace engine
