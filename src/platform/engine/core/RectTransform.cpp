/*
 * Derives a UI rectangle from its anchors, pivot, anchored position and size delta, relative to
 * the parent's rectangle. Nothing derived is stored: rect() asks parentRect(), which calls the
 * parent's rect() and so climbs the tree until a parent without a RectTransform gives an empty
 * rectangle. Setters store first and then call changed(), so the one shared observer sees the new
 * values.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
RectTransform::ChangeObserver& observer() {
    static RectTransform::ChangeObserver o;
    return o;
}
float& axisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

void RectTransform::setChangeObserver(ChangeObserver o) { observer() = std::move(o); }

void RectTransform::changed() {
    // An empty observer means nobody is listening; calling it unchecked would throw.
    if (observer()) observer()(*this);
}

void RectTransform::setAnchorMin(Vector2 v) { anchorMin_ = v; changed(); }
void RectTransform::setAnchorMax(Vector2 v) { anchorMax_ = v; changed(); }
void RectTransform::setPivot(Vector2 v) { pivot_ = v; changed(); }
void RectTransform::setAnchoredPosition(Vector2 v) { anchoredPosition_ = v; changed(); }
void RectTransform::setSizeDelta(Vector2 v) { sizeDelta_ = v; changed(); }

Rect RectTransform::parentRect() const {
    GameObject* go = gameObject();
    if (!go || !go->parent()) return {};
    if (auto* p = dynamic_cast<RectTransform*>(go->parent()->transform())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Vector2 p = parentRect().size();
    // The anchor span takes a share of the parent and sizeDelta_ adds to it: full-stretch anchors
    // in 800 x 600 with a delta of -20 give 780 x 580. The origin is the pivot, so a centred pivot
    // puts the minimum at (-390, -290).
    Vector2 size = p.scaled(anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchorReference() const {
    Rect pr = parentRect();
    // The reference is the point between the anchors at the pivot's fraction: anchors 0.2 and 0.6
    // with pivot 0.5 give 0.4 of the parent's size.
    Vector2 fraction = anchorMin_ + (anchorMax_ - anchorMin_).scaled(pivot_);
    return pr.min() + pr.size().scaled(fraction);
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = anchorReference() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::setLocalPosition(Vector3 value) {
    // The inverse of localPosition(): x and y live in anchoredPosition_, and only z uses the base
    // field.
    anchoredPosition_ = value.xy() - anchorReference();
    localPosition_.z = value.z;
    changed();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - sizeDelta_.scaled(pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_.scaled(Vector2{1, 1} - pivot_);
}

void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    // Moving the pivot by this share keeps the opposite edge fixed. With pivot 0.5, size 100 and
    // position 0, changing the minimum from -50 to -30 gives size 80 and position 10, so the
    // maximum stays at 50.
    anchoredPosition_ += d.scaled(Vector2{1, 1} - pivot_);
    changed();
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchoredPosition_ += d.scaled(pivot_);
    changed();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    Vector2 p = parentRect().size();
    // Subtracts what the anchors already supply: 300 wide in a parent of 800 with anchors 0.25 and
    // 0.75 needs a delta of -100.
    axisOf(sizeDelta_, a) = size - axisOf(p, a) * (axisOf(anchorMax_, a) - axisOf(anchorMin_, a));
    changed();
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    axisOf(anchorMin_, a) = anchor;
    axisOf(anchorMax_, a) = anchor;
    axisOf(sizeDelta_, a) = size;
    float pv = axisOf(pivot_, a);
    // Both anchors sit on the chosen edge, so the position is the distance from it to the pivot.
    // Right edge, inset 10, size 100 and pivot 0.5 give -60, which puts the right side at -10.
    axisOf(anchoredPosition_, a) = fromEnd ? -inset - size * (1 - pv) : inset + size * pv;
    changed();
}

std::array<Vector3, 4> RectTransform::getLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::getWorldCorners() const {
    std::array<Vector3, 4> corners = getLocalCorners();
    Matrix2D m = localToWorldMatrix();
    float z = position().z;
    for (auto& c : corners) {
        Vector2 w = m.transformPoint(c.xy());
        c = {w.x, w.y, z};
    }
    return corners;
}

Rect RectTransform::getWorldRect() const {
    const auto corners = getWorldCorners();
    // Rotation can make any corner the extreme one, so the result is the axis-aligned box around
    // all four.
    Vector2 mn = corners[0].xy(), mx = mn;
    for (const Vector3& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return Rect::fromMinMax(mn, mx);
}

void RectTransform::copyPlacementFrom(const Transform& other) {
    Transform::copyPlacementFrom(other);
    // A plain Transform has no anchor data, so these fields then keep their values.
    if (auto* r = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = r->anchorMin_;
        anchorMax_ = r->anchorMax_;
        pivot_ = r->pivot_;
        anchoredPosition_ = r->anchoredPosition_;
        sizeDelta_ = r->sizeDelta_;
    }
}

}  // namespace engine
