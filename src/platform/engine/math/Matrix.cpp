/*
 * Builds, combines and inverts 2D affine transforms that act on column vectors, so in A * B the
 * transform B applies first.
 */
#include "engine/math/Matrix.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Scale applies first, then rotation, then translation.
Matrix2D Matrix2D::trs(Vector2 t, float rotationDegrees, Vector2 s) {
    float r = rotationDegrees * mathf::PI / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    Matrix2D m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = t.x;
    m.ty = t.y;
    return m;
}

Matrix2D Matrix2D::operator*(const Matrix2D& o) const {
    Matrix2D m;
    m.a = a * o.a + c * o.b;
    m.b = b * o.a + d * o.b;
    m.c = a * o.c + c * o.d;
    m.d = b * o.c + d * o.d;
    m.tx = a * o.tx + c * o.ty + tx;
    m.ty = b * o.tx + d * o.ty + ty;
    return m;
}

bool Matrix2D::invertible() const { return std::fabs(a * d - b * c) > 1e-12f; }

Matrix2D Matrix2D::inverse() const {
    float det = a * d - b * c;
    // Same limit as invertible(); {} is the identity through the member defaults.
    if (std::fabs(det) <= 1e-12f) return {};
    Matrix2D m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // Needs the inverted a to d set above: scale 2 with tx 6 gives a 0.5 and tx -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

}  // namespace engine
