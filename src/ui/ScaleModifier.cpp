/*
 * Moves mesh vertices in relation to the graphic's horizontal midline by two edge scales. The
 * setters mark the mesh dirty so that new values reach modifyMesh, which handles a four-vertex
 * quad by index and other meshes by position.
 */
#include "ui/ScaleModifier.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"

void ScaleModifier::setLeftScale(float v) {
    leftScale = v;
    markDirty();
}

void ScaleModifier::setRightScale(float v) {
    rightScale = v;
    markDirty();
}

void ScaleModifier::modifyMesh(engine::Mesh& mesh, const engine::Graphic& graphic) {
    if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
    const engine::RectTransform* rt = graphic.gameObject()->rectTransform();
    if (!rt) return;
    const engine::Rect r = rt->rect();
    const float h = r.height;
    const float middle = r.y + h / 2;
    if (mesh.vertices.size() == 4) {
        // bottom-left, top-left, top-right, bottom-right
        const float left = h * (1 - leftScale) / 2;
        // With h = 100 and a scale of 0.8 the shift is 10 at top and bottom, leaving an edge of
        // 80.
        const float right = h * (1 - rightScale) / 2;
        mesh.vertices[0].position.y += left;
        mesh.vertices[1].position.y -= left;
        mesh.vertices[2].position.y -= right;
        mesh.vertices[3].position.y += right;
        return;
    }
    for (engine::UIVertex& v : mesh.vertices) {
        // Clamping gives vertices outside the rectangle the nearest edge's scale; a zero width
        // takes the left scale instead of dividing by zero.
        const float t = r.width > 0 ? std::clamp((v.position.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
        // With scales 1 and 0.5, a vertex halfway along gets 0.75, so 40 above the middle becomes
        // 30.
        const float scale = leftScale + (rightScale - leftScale) * t;
        v.position.y = middle + (v.position.y - middle) * scale;
    }
}
