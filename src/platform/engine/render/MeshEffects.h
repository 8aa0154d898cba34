#pragma once
// Shadow and outline as mesh edits: shifted copies of the mesh in the effect
// colour, placed before the original so they draw behind it.
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshEffectSettings {
    Vector2 effectDistance{1, -1};          // components clamped to +-600
    Color effectColor{0, 0, 0, 0.5f};
    bool useGraphicAlpha = true;            // copy alpha = effect alpha * vertex alpha / 255
};

constexpr float kMaxEffectDistance = 600.0f;

// The distance actually used (each component clamped to +-600).
Vector2 clampEffectDistance(Vector2 distance);

// One copy shifted by the distance, then the original.
void applyShadow(Mesh& mesh, const MeshEffectSettings& settings = {});
// Copies shifted by (x, y), (x, -y), (-x, y), (-x, -y), then the original.
void applyOutline(Mesh& mesh, const MeshEffectSettings& settings = {});

}  // namespace engine
