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
//    "prefab": "Assets/.../X.prefab",    an instance of another template; "name", "active",
//                                        "transform"/"rectTransform" override its root,
//                                        "components" and "children" are added to it,
//    "overrides": {"Label": {"Text": {"text": "OK"}}}}
//                                        component fields of the instance by object path
//                                        ("" = its root) and component type; fields not
//                                        named keep the nested template's values
// Building runs in two passes: first every object and component is created,
// then the component fields are bound (so object references may point
// anywhere in the finished tree). Any error throws BindError naming the file
// and the field path ("children[2].components[1].fontSize") and destroys
// everything built so far.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AsyncHandle.h"
#include "engine/binding/BindContext.h"

namespace engine {

class AssetCatalogue;
class GameObject;
class PrefabAsset;
class World;

class PrefabBuilder {
public:
    // `file` names the document in errors and guards against a template that
    // contains itself. Nested templates and LoadedAsset fields load through
    // `catalogue`; what the build loaded for nested templates is released
    // when the builder goes.
    PrefabBuilder(World& world, std::string file, AssetCatalogue& catalogue);
    PrefabBuilder(World& world, std::string file);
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
    // Runs fill on a newly made object; on an exception a root is destroyed
    // before it propagates (a child goes with its parent).
    template <class Fill>
    GameObject* fillOrDiscard(GameObject* object, GameObject* parent, Fill&& fill);
    void addComponents(const Json& j, GameObject* object, Pass& pass);
    void addChildren(const Json& j, GameObject* object, Pass& pass);
    void addOverrides(const Json& j, GameObject* instance, Pass& pass);
    void bindFields(Pass& pass, std::vector<GameObject*> roots, bool sceneRoots);
    std::shared_ptr<PrefabAsset> loadNested(const std::string& address);

    World& world_;
    AssetCatalogue& catalogue_;
    BindContext ctx_;
    std::vector<AsyncHandle<PrefabAsset>> nestedHandles_;
};

}  // namespace engine
