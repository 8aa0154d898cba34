// Utils: greying out graphics and restoring them.
#include "core/UIMaterialAsset.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace {

// Resolved once per call, before the loop over the graphics, so a missing grey material logs one
// warning however many graphics there are.
engine::Material greyMaterial() {
    if (Utils::UIGreyMat) return Utils::UIGreyMat->Material();
    engine::Log::warning("Utils.SetUIGrey: the grey material is not loaded (Utils.Init)");
    return engine::Material::Normal;
}

// An empty filter accepts every graphic, so the filtered SetUIGrey given an empty function acts
// like the unfiltered one.
void setMaterial(engine::GameObject* go, bool descendants, engine::Material material,
                 const std::function<bool(engine::Graphic*)>& filter = nullptr) {
    if (!go) return;
    const auto graphics = descendants ? go->getComponentsInChildren<engine::Graphic>(true)
                                      : go->getComponents<engine::Graphic>();
    for (engine::Graphic* g : graphics)
        if (!filter || filter(g)) g->setMaterial(material);
}

}  // namespace

void Utils::SetUIGrey(engine::GameObject* go) {
    // Tested here although setMaterial tests it too: greyMaterial is evaluated first, as an
    // argument, and could log its warning for a null object.
    if (go) setMaterial(go, true, greyMaterial());
}

void Utils::SetUIGreySingle(engine::GameObject* go) {
    if (go) setMaterial(go, false, greyMaterial());
}

void Utils::SetUIGrey(engine::GameObject* go, const std::function<bool(engine::Graphic*)>& filterFunc) {
    if (go) setMaterial(go, true, greyMaterial(), filterFunc);
}

void Utils::SetUINormal(engine::GameObject* go) { setMaterial(go, true, engine::Material::Normal); }

void Utils::SetUINormalSingle(engine::GameObject* go) { setMaterial(go, false, engine::Material::Normal); }
