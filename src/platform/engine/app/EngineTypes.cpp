/*
 * Gathers the separate registration calls into one; only the prefab and graphics ones receive the
 * catalogue, since the others add component types and no loaders to it.
 */
#include "engine/app/EngineTypes.h"

#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/GraphicComponents.h"
#include "engine/ui/controls/ControlComponents.h"
#include "engine/ui/effects/EffectComponents.h"
#include "engine/ui/layout/LayoutComponents.h"

namespace engine {

void registerEngineTypes(AssetCatalogue& catalogue) {
    registerPrefabLoader(catalogue);
    registerGraphicComponents(&catalogue);  // with the sprite and texture loaders
    registerControlComponents();
    registerLayoutComponents();
    registerEffectComponents();
}

}  // namespace engine
