#pragma once
// Vertices and triangles of a UI graphic.
#include <cstdint>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Rect.h"
#include "engine/render/UIVertex.h"

namespace engine {

struct Mesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  // index triples, one per triangle

    void clear();
    bool empty() const { return indices.empty(); }
    size_t triangleCount() const { return indices.size() / 3; }

    // Appends four vertices in the order bottom-left, top-left, top-right,
    // bottom-right and the triangles (0, 1, 2), (2, 3, 0).
    void addQuad(const UIVertex& bottomLeft, const UIVertex& topLeft, const UIVertex& topRight,
                 const UIVertex& bottomRight);
    // An axis-aligned quad over `rect` with UVs spanning `uv` ((xMin, yMin) at
    // the bottom-left corner).
    void addQuad(const Rect& rect, Color32 color, const Rect& uv = {0, 0, 1, 1});
    // Appends another mesh's vertices and triangles.
    void append(const Mesh& other);
    // Moves every vertex through `m` (local space to screen pixels).
    void transform(const Matrix2D& m);
};

}  // namespace engine
