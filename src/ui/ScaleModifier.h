#pragma once
// Squeezes a graphic's left and right edges to fractions of its height,
// about the middle (the lobby carousel's perspective).
#include "engine/binding/Binding.h"
#include "engine/prefab/ComponentFields.h"
#include "engine/ui/BaseMeshEffect.h"

class ScaleModifier : public engine::BaseMeshEffect {
public:
    float leftScale = 1;
    float rightScale = 1;

    void setLeftScale(float v);
    void setRightScale(float v);
    float getLeftScale() const { return leftScale; }
    float getRightScale() const { return rightScale; }

    // The quad's vertices 0 and 1 (bottom-left, top-left) move towards the
    // middle by h x (1 - leftScale) / 2, vertices 2 and 3 by h x (1 -
    // rightScale) / 2. Meshes with more vertices (sliced pictures) are
    // squeezed by the same rule, interpolated along the width.
    void modifyMesh(engine::Mesh& mesh, const engine::Graphic& graphic) override;

    static void describeFields(engine::RecordType<ScaleModifier>& t) {
        t.setName("ScaleModifier");
        engine::bindProperty(t, "leftScale", &ScaleModifier::getLeftScale, &ScaleModifier::setLeftScale);
        engine::bindProperty(t, "rightScale", &ScaleModifier::getRightScale, &ScaleModifier::setRightScale);
    }
};
