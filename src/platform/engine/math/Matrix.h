#pragma once
// 2D affine transform (with z carried through) for UI placement: translation,
// rotation about z (degrees, counter-clockwise positive) and scale.
#include "engine/math/Vector.h"

namespace engine {

struct Matrix2D {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D trs(Vector2 translation, float rotationDegrees, Vector2 scale);
    Matrix2D operator*(const Matrix2D& o) const;
    Vector2 transformPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 transformVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // Identity when not invertible.
    Matrix2D inverse() const;
    bool invertible() const;
};

}  // namespace engine
