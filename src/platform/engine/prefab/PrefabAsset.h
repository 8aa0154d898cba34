#pragma once
// A loaded screen template: an inactive staged object tree that never wakes.
// Instantiating it makes a deep copy (World::instantiate): object references
// are re-pointed into the copy and awake/onEnable run before it returns.
// Destroying the asset (the catalogue unloads it when the last reference is
// released) destroys the template tree, never its copies.
//
//   engine::registerPrefabLoader();                         // once, at start-up
//   auto h = engine::AssetCatalogue::global().loadAsset<engine::PrefabAsset>("Assets/.../Panel.prefab");
//   std::shared_ptr<engine::PrefabAsset> prefab = h.waitForCompletion();   // or await h
//   engine::GameObject* panel = prefab->instantiate(canvas);
//   auto loading = catalogue.loadResource<engine::PrefabAsset>("LoadingUI/LoadingProgressPanel");
#include <memory>
#include <string>
#include <string_view>

#include "engine/binding/BindContext.h"
#include "engine/core/Ref.h"
#include "engine/prefab/PrefabBuilder.h"

namespace engine {

class AssetCatalogue;
class GameObject;
class World;

class PrefabAsset {
public:
    PrefabAsset(std::string address, GameObject* stagedRoot);
    ~PrefabAsset();
    PrefabAsset(const PrefabAsset&) = delete;
    PrefabAsset& operator=(const PrefabAsset&) = delete;

    // Builds a template document into the current World's staging area
    // (nested templates and loaded assets come from `catalogue`, the global
    // one when null); throws BindError (and leaves nothing behind) when it
    // is malformed.
    static std::shared_ptr<PrefabAsset> fromJson(const Json& document, const std::string& address,
                                                 AssetCatalogue* catalogue = nullptr);
    // Parses first: a syntax error names the line and column.
    static std::shared_ptr<PrefabAsset> fromText(std::string_view text, const std::string& address,
                                                 AssetCatalogue* catalogue = nullptr);

    const std::string& address() const { return address_; }
    // The template tree; nullptr once its World is gone.
    GameObject* root() const { return root_.get(); }
    // A live copy under `parent` (a root of the active scene when null).
    // Throws std::logic_error when the template no longer exists.
    GameObject* instantiate(GameObject* parent = nullptr) const;

private:
    std::string address_;
    Ref<GameObject> root_;
};

// Registers the PrefabAsset loader for ".prefab" files on `catalogue` (the
// global one by default); nested templates load through the same catalogue.
// Calling it again does no harm.
void registerPrefabLoader(AssetCatalogue& catalogue);
void registerPrefabLoader();

}  // namespace engine
