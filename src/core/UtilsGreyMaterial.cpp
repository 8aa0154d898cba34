// Utils: loading the grey UI material.
#include <exception>
#include <stdexcept>

#include "core/UIMaterialAsset.h"
#include "core/Utils.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"

std::shared_ptr<UIMaterialAsset> Utils::UIGreyMat;

// The name must match exactly, including case; any other text throws, which Init uses to reject a
// bad asset.
engine::Material UIMaterialAsset::Material() const {
    if (material == "Grey") return engine::Material::Grey;
    if (material == "Normal") return engine::Material::Normal;
    throw std::invalid_argument("Unknown UI material \"" + material + "\"");
}

void Utils::Init() {
    auto handle = engine::AssetCatalogue::global().loadAsset<UIMaterialAsset>(UIGreyMatAddress);
    std::shared_ptr<UIMaterialAsset> loaded = handle.waitForCompletion();
    if (!loaded) {
        const std::string error = handle.operationException();
        engine::Log::error(std::string("Utils.Init: could not load ") + UIGreyMatAddress + ": " +
                           (error.empty() ? "no result" : error));
        handle.release();
        // Also drops a material kept from an earlier Init, so after a failed reload greying falls
        // back to the default material.
        UIGreyMat = nullptr;
        return;
    }
    try {
        // The result is discarded: the call checks the name now, so that a bad one is logged here
        // instead of throwing later from greyMaterial.
        loaded->Material();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Utils.Init: ") + UIGreyMatAddress + ": " + e.what());
        handle.release();
        loaded = nullptr;
    }
    UIGreyMat = loaded;
}
