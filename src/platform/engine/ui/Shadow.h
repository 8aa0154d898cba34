#pragma once
// One copy of the graphic's mesh shifted by effectDistance (default (1, -1))
// in effectColor (default (0, 0, 0, 0.5)), drawn behind it. With
// useGraphicAlpha (default on) the copy's alpha = effect alpha x vertex
// alpha / 255. Distances are clamped to +-600.
#include "engine/render/MeshEffects.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

class Shadow : public BaseMeshEffect {
public:
    std::string typeName() const override { return "Shadow"; }

    Vector2 effectDistance() const { return settings_.effectDistance; }
    void setEffectDistance(Vector2 d);
    Color effectColor() const { return settings_.effectColor; }
    void setEffectColor(Color c);
    bool useGraphicAlpha() const { return settings_.useGraphicAlpha; }
    void setUseGraphicAlpha(bool on);

    void modifyMesh(Mesh& mesh, const Graphic& graphic) override;

protected:
    MeshEffectSettings settings_;
};

// Four copies shifted by (x, y), (x, -y), (-x, y), (-x, -y), then the original.
class Outline : public Shadow {
public:
    std::string typeName() const override { return "Outline"; }
    void modifyMesh(Mesh& mesh, const Graphic& graphic) override;
};

}  // namespace engine
