#pragma once
// Base of mesh-modifier components: edits go through while the component is
// enabled on an active object; changes and enable/disable mark the graphic
// on the same object dirty.
#include "engine/core/Component.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public Component, public MeshModifier {
public:
    // The graphic on the same object, nullptr when none.
    Graphic* graphic() const;
    void onEnable() override { markDirty(); }
    void onDisable() override { markDirty(); }

protected:
    void markDirty() const;
};

}  // namespace engine
