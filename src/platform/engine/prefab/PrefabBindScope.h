#pragma once
// What object references inside a template resolve against while its
// component fields are bound: the template's root (paths relative to it) or
// the roots of a scene (the first path segment names a root). Set as the
// BindContext's user pointer during binding.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetCatalogue;
class BindContext;
class GameObject;

class PrefabBindScope {
public:
    // A template: "Panel/Title" is below `root`; "" is the root itself.
    static PrefabBindScope forTemplate(GameObject* root);
    // A scene: "Canvas/Panel" starts at the root named "Canvas".
    static PrefabBindScope forScene(std::vector<GameObject*> roots);

    // The object at `path`, or nullptr.
    GameObject* find(std::string_view path) const;
    // The path of `object` in this scope; false when it lies outside.
    bool pathOf(const GameObject* object, std::string& path) const;

    // Where LoadedAsset fields load from (nullptr: the global catalogue).
    AssetCatalogue* catalogue() const { return catalogue_; }
    void setCatalogue(AssetCatalogue* catalogue) { catalogue_ = catalogue; }

    // The scope set on `ctx` (nullptr when the context carries none).
    static const PrefabBindScope* of(const BindContext& ctx);

private:
    PrefabBindScope() = default;

    static constexpr unsigned kTag = 0x50524642;  // guards against a foreign user pointer
    unsigned tag_ = kTag;
    bool sceneRoots_ = false;
    AssetCatalogue* catalogue_ = nullptr;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
