#pragma once
// Placement of an object: local position, rotation (euler degrees; z is the
// one that matters for 2D) and scale, composed through the parents.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    std::string typeName() const override { return "Transform"; }

    virtual Vector3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vector3 value);
    Vector3 localEulerAngles() const { return euler_; }
    void setLocalEulerAngles(Vector3 value);
    // Rotation about z in degrees, counter-clockwise positive.
    float localRotation() const { return euler_.z; }
    void setLocalRotation(float degrees);
    Vector3 localScale() const { return scale_; }
    void setLocalScale(Vector3 value);

    Matrix2D localMatrix() const;
    // Local-to-world: the parents' matrices times the local one.
    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // World values. z adds up along the parents, unscaled.
    Vector3 position() const;
    void setPosition(Vector3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    // Product of the scales along the parents (rotation ignored).
    Vector3 lossyScale() const;

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

    // Hierarchy shortcuts (the hierarchy itself lives on GameObject).
    Transform* parent() const;
    size_t childCount() const;
    Transform* getChild(size_t index) const;
    // Descendant by '/'-path of names, inactive ones included.
    Transform* find(std::string_view path) const;
    void setParent(Transform* parent, bool keepWorldPosition = true);

    // Copies local placement (used when copying hierarchies).
    virtual void copyPlacementFrom(const Transform& other);
    // Sets the local values so that the world placement becomes `world` / `worldZ`
    // under the current parent.
    void setWorldPlacement(const Matrix2D& world, float rotationDegrees, float worldZ);

protected:
    Vector3 localPosition_;
    Vector3 euler_;
    Vector3 scale_{1, 1, 1};
};

}  // namespace engine
