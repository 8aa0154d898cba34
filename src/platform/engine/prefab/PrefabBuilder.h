#pragma once
// Builds template and scene documents into inactive staged object trees
// (World::createStaged): nothing wakes until the tree is instantiated or
// moved into a scene.
//
// A template (prefab) document is one object; a scene document is
// {"roots": [object, ...]}. An object:
//   {"name": "Panel",                    required unless "prefab" is given
//    "active": true,                     default true
//    "ui": false,                        RectTransform in place of Transform; implied by "rectTransform"
//    "transform": {...} | "rectTransform": {...}     (TransformBlock.h)
//    "components": [{"type": "RegisteredName", "enabled": true, ...fields}],
//    "children": [object, ...],
//    "prefab": "Assets/.../X.prefab"}    an instance of another template; "name", "active",
//                                        "transform"/"rectTransform" override its root,
//                                        "components" and "children" are added to it
// Building runs in two passes: first every object and component is created,
// then the component fields are bound (so object references may point
// anywhere in the finished tree). Any error throws BindError naming the file
// and the field path ("children[2].components[1].fontSize") and destroys
// everything built so far.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/binding/BindContext.h"

namespace engine {

class GameObject;
class PrefabAsset;
class World;

class PrefabBuilder {
public:
    // The loaded template for a "prefab" address; throws (any exception) when
    // it cannot be loaded. The builder keeps the result until it is done.
    using NestedLoader = std::function<std::shared_ptr<PrefabAsset>(const std::string& address)>;

    // `file` names the document in errors and guards against a template that
    // contains itself. The default nested loader uses AssetCatalogue::global().
    explicit PrefabBuilder(World& world, std::string file, NestedLoader nested = {});
    ~PrefabBuilder();
    PrefabBuilder(const PrefabBuilder&) = delete;
    PrefabBuilder& operator=(const PrefabBuilder&) = delete;

    // The staged root of a template document.
    GameObject* buildTemplate(const Json& document);
    // The staged roots of a scene document, in order.
    std::vector<GameObject*> buildScene(const Json& document);

private:
    struct PendingFields;
    struct Pass;

    GameObject* buildObject(const Json& j, GameObject* parent, Pass& pass);
    GameObject* buildInstance(const Json& j, GameObject* parent, Pass& pass);
    void addComponents(const Json& j, GameObject* object, Pass& pass);
    void addChildren(const Json& j, GameObject* object, Pass& pass);
    void bindFields(Pass& pass, std::vector<GameObject*> roots, bool sceneRoots);
    std::shared_ptr<PrefabAsset> loadNested(const std::string& address);

    World& world_;
    BindContext ctx_;
    NestedLoader nested_;
    std::vector<std::shared_ptr<PrefabAsset>> nestedKept_;
};

}  // namespace engine
