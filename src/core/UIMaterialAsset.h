#pragma once
// A UI material file: a JSON record naming how graphics that use it are
// drawn, {"material": "Grey"} or {"material": "Normal"}.
#include <string>

#include "engine/binding/Binding.h"
#include "engine/render/Renderer.h"

struct UIMaterialAsset {
    std::string material;

    // The drawing mode; throws std::invalid_argument for an unknown name.
    engine::Material Material() const;

    static void describeFields(engine::RecordType<UIMaterialAsset>& t) {
        t.setName("UIMaterialAsset");
        t.required("material", &UIMaterialAsset::material);
    }
};
