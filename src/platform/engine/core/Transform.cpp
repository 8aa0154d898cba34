/*
 * Stores placement as local position, euler angles and scale, and derives world values by walking
 * up the parents on each request. Nothing is cached, so a change to a parent shows in the next
 * world query of its children, at a cost that grows with depth. The world setters go the other
 * way: they take the parent's placement out and store the local remainder. The hierarchy is read
 * through GameObject, so a Transform without one acts as a root.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {

void Transform::setLocalPosition(Vector3 value) { localPosition_ = value; }
void Transform::setLocalEulerAngles(Vector3 value) { euler_ = value; }
void Transform::setLocalRotation(float degrees) { euler_.z = degrees; }
void Transform::setLocalScale(Vector3 value) { scale_ = value; }

Matrix2D Transform::localMatrix() const {
    // Goes through the virtual getter, so a subclass that overrides it also decides the matrix.
    Vector3 p = localPosition();
    return Matrix2D::trs(p.xy(), euler_.z, scale_.xy());
}

Matrix2D Transform::localToWorldMatrix() const {
    Matrix2D m = localMatrix();
    // Each parent goes on the left, so a point passes through the local matrix first and the
    // root's last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    Matrix2D m = localToWorldMatrix();
    float z = 0;
    for (const Transform* t = this; t; t = t->parent()) z += t->localPosition().z;
    return {m.tx, m.ty, z};
}

void Transform::setPosition(Vector3 world) {
    Transform* p = parent();
    Vector2 local = p ? p->localToWorldMatrix().inverse().transformPoint(world.xy()) : world.xy();
    // z stays out of the matrix and is a plain offset: world z 5 under a parent at 2 stores 3.
    float parentZ = p ? p->position().z : 0;
    setLocalPosition({local.x, local.y, world.z - parentZ});
}

float Transform::rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->parent()) r += t->euler_.z;
    return r;
}

void Transform::setRotation(float worldDegrees) {
    Transform* p = parent();
    euler_.z = worldDegrees - (p ? p->rotation() : 0);
}

Vector3 Transform::lossyScale() const {
    Vector3 s{1, 1, 1};
    for (const Transform* t = this; t; t = t->parent()) s = s.scaled(t->scale_);
    return s;
}

Vector3 Transform::transformPoint(Vector3 local) const {
    Vector2 w = localToWorldMatrix().transformPoint(local.xy());
    return {w.x, w.y, position().z + local.z};
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
    Vector2 l = localToWorldMatrix().inverse().transformPoint(world.xy());
    return {l.x, l.y, world.z - position().z};
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent() ? go->parent()->transform() : nullptr;
}

size_t Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::getChild(size_t index) const {
    GameObject* c = gameObject() ? gameObject()->child(index) : nullptr;
    return c ? c->transform() : nullptr;
}

Transform* Transform::find(std::string_view path) const {
    GameObject* c = gameObject() ? gameObject()->findByPath(path) : nullptr;
    return c ? c->transform() : nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorldPosition) {
    if (gameObject()) gameObject()->setParent(parent ? parent->gameObject() : nullptr, keepWorldPosition);
}

void Transform::copyPlacementFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    euler_ = other.euler_;
    scale_ = other.scale_;
}

void Transform::setWorldPlacement(const Matrix2D& world, float rotationDegrees, float worldZ) {
    Transform* p = parent();
    Matrix2D local = p ? p->localToWorldMatrix().inverse() * world : world;
    float localRot = rotationDegrees - (p ? p->rotation() : 0);
    float r = localRot * mathf::PI / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // Undo the rotation to read the scale (keeps negative scales).
    float sx = cs * local.a + sn * local.b;
    // Example with localRot 90 and scale (2, 3): a=0, b=2, c=-3, d=0, so sx = 1*2 = 2 and sy =
    // -1*-3 = 3.
    float sy = -sn * local.c + cs * local.d;
    euler_.z = localRot;
    scale_ = {sx, sy, scale_.z};
    setLocalPosition({local.tx, local.ty, worldZ - (p ? p->position().z : 0)});
}

}  // namespace engine
