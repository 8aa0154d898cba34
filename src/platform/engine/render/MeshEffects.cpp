/*
 * Puts recoloured, shifted copies of a mesh in front of its own triangles in drawing order. Both
 * effects clamp their distance and share applyCopies(), which builds the result aside and then
 * replaces the mesh; an outline makes 4 vertices into 20.
 */
#include "engine/render/MeshEffects.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

Vector2 clampEffectDistance(Vector2 d) {
    return {std::clamp(d.x, -kMaxEffectDistance, kMaxEffectDistance),
            std::clamp(d.y, -kMaxEffectDistance, kMaxEffectDistance)};
}

namespace {

// Rebuilds `mesh` as the listed shifted copies followed by the original.
void applyCopies(Mesh& mesh, std::initializer_list<Vector2> offsets, const MeshEffectSettings& s) {
    if (mesh.vertices.empty()) return;
    const Color32 effect = toColor32(s.effectColor);
    Mesh result;
    result.vertices.reserve(mesh.vertices.size() * (offsets.size() + 1));
    result.indices.reserve(mesh.indices.size() * (offsets.size() + 1));
    for (Vector2 offset : offsets) {
        // Copied from the untouched input each time, so shifts do not add up.
        Mesh copy = mesh;
        for (UIVertex& v : copy.vertices) {
            v.position.x += offset.x;
            v.position.y += offset.y;
            Color32 c = effect;
            // Reads the vertex's alpha before its colour is overwritten; effect alpha 128 with
            // vertex alpha 100 gives 50, rounded down.
            if (s.useGraphicAlpha) c.a = static_cast<uint8_t>(effect.a * v.color.a / 255);
            v.color = c;
        }
        result.append(copy);
    }
    result.append(mesh);
    mesh = std::move(result);
}

}  // namespace

void applyShadow(Mesh& mesh, const MeshEffectSettings& settings) {
    applyCopies(mesh, {clampEffectDistance(settings.effectDistance)}, settings);
}

void applyOutline(Mesh& mesh, const MeshEffectSettings& settings) {
    const Vector2 d = clampEffectDistance(settings.effectDistance);
    applyCopies(mesh, {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}}, settings);
}

}  // namespace engine
