/*
 * Cuts triangles and convex polygons along straight lines. clipPolygon keeps one side of a line
 * and gets the new corners from lerpVertex, and addPolygon turns the result back into triangles.
 * sliceMesh chains the two for each strip between neighbouring cuts and replaces the mesh at the
 * end.
 */
#include "engine/ui/MeshSlicing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t mixByte(uint8_t a, uint8_t b, float t) {
    // The difference is taken in float, so it may be negative: 200 to 100 at t = 0.25 gives 175.
    return static_cast<uint8_t>(std::clamp(std::lround(a + (static_cast<float>(b) - a) * t), 0L, 255L));
}
float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

UIVertex lerpVertex(const UIVertex& a, const UIVertex& b, float t) {
    UIVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.uv = a.uv + (b.uv - a.uv) * t;
    v.color = {mixByte(a.color.r, b.color.r, t), mixByte(a.color.g, b.color.g, t), mixByte(a.color.b, b.color.b, t),
               mixByte(a.color.a, b.color.a, t)};
    return v;
}

std::vector<UIVertex> clipPolygon(const std::vector<UIVertex>& polygon, Vector2 point, Vector2 normal) {
    std::vector<UIVertex> out;
    const size_t n = polygon.size();
    if (n == 0) return out;
    out.reserve(n + 2);
    auto side = [&](const UIVertex& v) { return dot(v.position.xy() - point, normal); };
    for (size_t i = 0; i < n; ++i) {
        const UIVertex& a = polygon[i];
        const UIVertex& b = polygon[(i + 1) % n];
        const float da = side(a), db = side(b);
        // A vertex on the line counts as inside. Next to an outside neighbour it also yields a
        // crossing at the same spot, so the result can hold coincident points.
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The sides differ here, so the divisor is not zero. Distances of 3 and -1 give t =
            // 0.75.
            const float t = da / (da - db);
            out.push_back(lerpVertex(a, b, t));
        }
    }
    return out;
}

void addPolygon(Mesh& mesh, const std::vector<UIVertex>& polygon) {
    if (polygon.size() < 3) return;
    // Taken before the insertion, so the indices point at the new vertices: four points give base
    // + 0, 1, 2 and base + 0, 2, 3.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), polygon.begin(), polygon.end());
    for (uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + i);
        mesh.indices.push_back(base + i + 1);
    }
}

void sliceMesh(Mesh& mesh, Vector2 direction, std::vector<float> cuts) {
    if (cuts.empty() || mesh.indices.empty()) return;
    std::sort(cuts.begin(), cuts.end());
    Mesh out;
    out.vertices.reserve(mesh.vertices.size() * 2);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const UIVertex& a = mesh.vertices[mesh.indices[t]];
        const UIVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const UIVertex& c = mesh.vertices[mesh.indices[t + 2]];
        const float pa = dot(a.position.xy(), direction), pb = dot(b.position.xy(), direction),
                    pc = dot(c.position.xy(), direction);
        const float lo = std::min({pa, pb, pc}), hi = std::max({pa, pb, pc});
        const bool crossed = std::any_of(cuts.begin(), cuts.end(), [&](float k) { return k > lo && k < hi; });
        if (!crossed) {
            // Each triangle gets its own three vertices, so vertices shared in the input are
            // duplicated.
            addPolygon(out, {a, b, c});
            continue;
        }
        // Interval by interval: (-inf, k0], [k0, k1], ..., [kn, +inf).
        for (size_t i = 0; i <= cuts.size(); ++i) {
            const float from = i == 0 ? -INFINITY : cuts[i - 1];
            const float to = i == cuts.size() ? INFINITY : cuts[i];
            if (to <= lo || from >= hi) continue;
            std::vector<UIVertex> poly{a, b, c};
            const float len2 = dot(direction, direction);
            // Dividing by the squared length puts the point on the line for a direction of any
            // length: (2, 0) with a cut of 6 gives (3, 0), whose dot product is 6. A zero
            // direction does not get here, since nothing is crossed then.
            if (std::isfinite(from)) poly = clipPolygon(poly, direction * (from / len2), direction);
            if (std::isfinite(to)) poly = clipPolygon(poly, direction * (to / len2), -direction);
            addPolygon(out, poly);
        }
    }
    mesh = std::move(out);
}

}  // namespace engine
