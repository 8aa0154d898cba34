#pragma once
// Cutting UI meshes with straight lines: polygon clipping by half-planes
// (position, UV and colour interpolated linearly) and splitting a mesh so that
// no triangle crosses a set of parallel lines. Radial fills and the effects
// build on it.
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Linear mix of two vertices (colour per channel, rounded).
UIVertex lerpVertex(const UIVertex& a, const UIVertex& b, float t);

// The part of the convex polygon where dot(p - point, normal) >= 0.
std::vector<UIVertex> clipPolygon(const std::vector<UIVertex>& polygon, Vector2 point, Vector2 normal);

// Appends a convex polygon as a triangle fan around its first vertex.
void addPolygon(Mesh& mesh, const std::vector<UIVertex>& polygon);

// Rebuilds `mesh` so that every triangle lies between two neighbouring lines
// dot(p, direction) = cut (cuts in any order). Triangles not crossed by a line
// are kept as they are.
void sliceMesh(Mesh& mesh, Vector2 direction, std::vector<float> cuts);

}  // namespace engine
