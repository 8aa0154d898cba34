/*
 * Builds and edits indexed triangles; since indices count from the start of the vertex array,
 * anything added has its indices shifted by the vertices already there.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::clear() {
    vertices.clear();
    indices.clear();
}

void Mesh::addQuad(const UIVertex& bottomLeft, const UIVertex& topLeft, const UIVertex& topRight,
                   const UIVertex& bottomRight) {
    // Taken before the vertices go in: with 8 present, the new indices are 8, 9, 10, 10, 11, 8.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(bottomLeft);
    vertices.push_back(topLeft);
    vertices.push_back(topRight);
    vertices.push_back(bottomRight);
    for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(base + i);
}

void Mesh::addQuad(const Rect& rect, Color32 color, const Rect& uv) {
    addQuad({{rect.xMin(), rect.yMin()}, color, {uv.xMin(), uv.yMin()}},
            {{rect.xMin(), rect.yMax()}, color, {uv.xMin(), uv.yMax()}},
            {{rect.xMax(), rect.yMax()}, color, {uv.xMax(), uv.yMax()}},
            {{rect.xMax(), rect.yMin()}, color, {uv.xMax(), uv.yMin()}});
}

// `other` must be a different mesh, as a vector cannot insert a range of its own elements.
void Mesh::append(const Mesh& other) {
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

// Changes x and y only; colours, UVs and indices stay as they are.
void Mesh::transform(const Matrix2D& m) {
    for (UIVertex& v : vertices) {
        const Vector2 p = m.transformPoint(v.position.xy());
        v.position.x = p.x;
        v.position.y = p.y;
    }
}

}  // namespace engine
