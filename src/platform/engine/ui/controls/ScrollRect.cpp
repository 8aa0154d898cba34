/*
 * Moves a content rectangle relative to a view by changing its anchored position, in response to
 * drags, the wheel, leftover velocity or a requested normalized position. updateBounds measures
 * both rectangles in the view's local space and stores them, and calculateOffset reads those
 * stored bounds to tell how far a move must be corrected, so measuring has to come first. The
 * input handlers move the content directly. lateUpdate then applies spring and inertia, samples
 * the drag velocity and reports whatever differs from the previously saved state.
 */
#include "engine/ui/controls/ScrollRect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
float& axisRef(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float axisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

// Turns an overshoot of any size into a distance that approaches viewSize without reaching it,
// keeping the sign. With a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about
// 35.5.
float ScrollRect::rubberDelta(float overStretching, float viewSize) {
    if (viewSize == 0) return 0;
    float sign = overStretching < 0 ? -1.0f : (overStretching > 0 ? 1.0f : 0.0f);
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// Builds the upright box around the content's corners in view space, so rotated or scaled content
// is measured by the extent it has as seen from the view.
ScrollRect::Bounds ScrollRect::computeContentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    Matrix2D toLocal = v->worldToLocalMatrix();
    Vector2 mn{FLT_MAX, FLT_MAX}, mx{-FLT_MAX, -FLT_MAX};
    for (const Vector3& corner : c->getWorldCorners()) {
        Vector2 p = toLocal.transformPoint(corner.xy());
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return {mn, mx};
}

void ScrollRect::updateBounds() {
    RectTransform* v = viewRect();
    if (!v) return;
    Rect vr = v->rect();
    *viewBounds_ = {vr.min(), vr.max()};
    RectTransform* c = content_.get();
    if (!c) {
        *contentBounds_ = {};
        return;
    }
    Bounds cb = computeContentBounds();
    Vector2 size = cb.size();
    Vector2 center = cb.center();
    Vector2 pivot = c->pivot();
    // Grows content smaller than the view to the view's size around its pivot, so later edge
    // comparisons work with a box at least as large as the view. With view 100, content 60 and
    // pivot 1, the excess is 40, the centre moves by -20 and the upper edge stays in place.
    auto adjust = [&](Vector2& sz, Vector2& ctr) {
        Vector2 excess = viewBounds_->size() - sz;
        for (int a = 0; a < 2; ++a) {
            if (axisOf(excess, a) > 0) {
                axisRef(ctr, a) -= axisOf(excess, a) * (axisOf(pivot, a) - 0.5f);
                axisRef(sz, a) = axisOf(viewBounds_->size(), a);
            }
        }
    };
    adjust(size, center);
    *contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
    if (movementType_ != MovementType::Clamped) return;
    // Shrunk content: never leave a gap at the end it was scrolled to.
    Vector2 delta;
    const Bounds& vb = *viewBounds_;
    const Bounds& b = *contentBounds_;
    for (int a = 0; a < 2; ++a) {
        float vmin = axisOf(vb.min, a), vmax = axisOf(vb.max, a), cmin = axisOf(b.min, a), cmax = axisOf(b.max, a);
        // Closes the gap at one end without opening one at the other, hence the smaller of two
        // shifts. For a view of 0 to 100 and content of -50 to 80, min(50, 20) gives 20 and the
        // box becomes -30 to 100.
        if (vmax > cmax) axisRef(delta, a) = std::min(vmin - cmin, vmax - cmax);
        else if (vmin < cmin) axisRef(delta, a) = std::max(vmin - cmin, vmax - cmax);
    }
    if (delta.sqrLength() > FLT_EPSILON) {
        if (!horizontal_) delta.x = 0;
        if (!vertical_) delta.y = 0;
        center += delta;
        *contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
    }
}

// Returns the correction needed if the content moved by delta, or zero if the view would stay
// covered. With a view of 0 to 100, content of -20 to 180 and a delta of 50, the left edge lands
// at 30 and the result is -30.
Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_->min + delta;
    Vector2 mx = contentBounds_->max + delta;
    const Bounds& vb = *viewBounds_;
    if (horizontal_) {
        float maxOffset = vb.max.x - mx.x;
        float minOffset = vb.min.x - mn.x;
        // If both edges would lie inside the view, the left edge wins here and the top edge wins
        // in the vertical branch. The 0.001 margin ignores rounding noise.
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical_) {
        float maxOffset = vb.max.y - mx.y;
        float minOffset = vb.min.y - mn.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

bool ScrollRect::screenToViewLocal(Vector2 screen, Vector2& local) const {
    RectTransform* v = viewRect();
    if (!v) return false;
    Matrix2D m = v->worldToLocalMatrix();
    Vector2 p = m.transformPoint(screen);
    // Rejects a point that the matrix turned into infinity or NaN, and leaves local unwritten in
    // that case.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = {p.x, p.y};
    return true;
}

// An axis that is switched off keeps its current coordinate whatever the caller asks for. The
// bounds are measured again after a move so that they match the new position.
void ScrollRect::setContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) {
        c->setAnchoredPosition(position);
        updateBounds();
    }
}

void ScrollRect::onInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    *velocity_ = {};
}

void ScrollRect::onBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    updateBounds();
    // dragging_ is set only after this succeeds, so onDrag never works from a missing start point.
    if (!screenToViewLocal(e.position, *pointerStartLocal_)) return;
    *contentStartPosition_ = content_->anchoredPosition();
    *dragging_ = true;
}

void ScrollRect::onEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    *dragging_ = false;
}

void ScrollRect::onDrag(PointerEventData& e) {
    if (!*dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vector2 local;
    if (!screenToViewLocal(e.position, local)) return;
    updateBounds();
    // Computed from the start of the drag and not from the last event, so corrections and rounding
    // do not add up over a long drag.
    Vector2 position = *contentStartPosition_ + (local - *pointerStartLocal_);
    Vector2 offset = calculateOffset(position - content_->anchoredPosition());
    position += offset;
    // The offset has just put the content back at the edge; this lets it out again by the damped
    // amount. An offset of -100 in a view of 100 leaves it about 35.5 past the edge.
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= rubberDelta(offset.x, viewBounds_->size().x);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, viewBounds_->size().y);
    }
    setContentAnchoredPosition(position);
}

void ScrollRect::onScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    updateBounds();
    Vector2 delta = e.scrollDelta;
    // With a positive sensitivity, a positive vertical scroll moves the content down and reveals
    // what lies above.
    delta.y *= -1;
    if (vertical_ && !horizontal_) {
        // A view that scrolls along one axis follows the wheel on either, taking whichever
        // movement is larger.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    *scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Only Clamped is corrected at once. Elastic content may overshoot here and is pulled back in
    // lateUpdate.
    if (movementType_ == MovementType::Clamped) position += calculateOffset(position - content_->anchoredPosition());
    setContentAnchoredPosition(position);
    updateBounds();
}

void ScrollRect::onEnable() {
    updateBounds();
    // Saves the state just measured, so enabling alone does not count as a change in lateUpdate.
    updatePrevData();
}

void ScrollRect::onDisable() {
    *dragging_ = false;
    *scrolling_ = false;
    *velocity_ = {};
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    updateBounds();
    float dt = static_cast<float>(Time::unscaledDeltaTime());
    Vector2 offset = calculateOffset({});
    if (dt > 0) {
        if (!*dragging_ && (offset != Vector2{} || *velocity_ != Vector2{})) {
            Vector2 position = c->anchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& vel = axisRef(*velocity_, axis);
                if (movementType_ == MovementType::Elastic && axisOf(offset, axis) != 0) {
                    float speed = vel;
                    float smoothTime = *scrolling_ ? elasticity_ * 3 : elasticity_;
                    float cur = axisOf(c->anchoredPosition(), axis);
                    // Springs toward the position where the offset is gone. The speed is kept in
                    // velocity_ between frames, and the smoothing time is tripled in a frame with
                    // wheel input.
                    axisRef(position, axis) = mathf::smoothDamp(cur, cur + axisOf(offset, axis), speed, smoothTime, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    vel = speed;
                } else if (inertia_) {
                    // The rate is the share of velocity left after one second, and the power of dt
                    // makes this independent of frame rate. At a rate of 0.25, a velocity of 200
                    // is 100 after half a second.
                    vel *= std::pow(decelerationRate_, dt);
                    if (std::fabs(vel) < 1) vel = 0;
                    axisRef(position, axis) += vel * dt;
                } else {
                    vel = 0;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                // Takes back whatever part of the coasting step would go past an edge.
                offset = calculateOffset(position - c->anchoredPosition());
                position += offset;
            }
            setContentAnchoredPosition(position);
        }
        if (*dragging_ && inertia_) {
            Vector2 newVelocity = (c->anchoredPosition() - *prevPosition_) / dt;
            // Blends toward the latest drag speed so that a single jerky frame does not decide the
            // release velocity. A frame of 0.02 seconds moves it a fifth of the way, and one of
            // 0.1 or longer replaces it.
            float t = mathf::clamp01(dt * 10);
            *velocity_ = *velocity_ + (newVelocity - *velocity_) * t;
        }
    }
    if (*viewBounds_ != *prevViewBounds_ || *contentBounds_ != *prevContentBounds_ ||
        c->anchoredPosition() != *prevPosition_) {
        // The state is saved after the event, so a scroll made by a listener is not reported again
        // in the next frame.
        onValueChanged_.invoke(normalizedPosition());
        updatePrevData();
    }
    *scrolling_ = false;
}

void ScrollRect::updatePrevData() {
    if (RectTransform* c = content_.get()) *prevPosition_ = c->anchoredPosition();
    *prevViewBounds_ = *viewBounds_;
    *prevContentBounds_ = *contentBounds_;
}

float ScrollRect::horizontalNormalizedPosition() {
    updateBounds();
    const Bounds& cb = *contentBounds_;
    const Bounds& vb = *viewBounds_;
    // Content no larger than the view has no range to divide by, so the answer is just one end or
    // the other.
    if (cb.size().x <= vb.size().x || mathf::approximately(cb.size().x, vb.size().x))
        return vb.min.x > cb.min.x ? 1.0f : 0.0f;
    // 0 is the left end and 1 the right. With a view of 0 to 100 and content of -50 to 150, this
    // is 50 / 100, or 0.5.
    return (vb.min.x - cb.min.x) / (cb.size().x - vb.size().x);
}

float ScrollRect::verticalNormalizedPosition() {
    updateBounds();
    const Bounds& cb = *contentBounds_;
    const Bounds& vb = *viewBounds_;
    if (cb.size().y <= vb.size().y || mathf::approximately(cb.size().y, vb.size().y))
        return vb.min.y > cb.min.y ? 1.0f : 0.0f;
    // 0 means the bottom of the content is in view and 1 the top.
    return (vb.min.y - cb.min.y) / (cb.size().y - vb.size().y);
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::setNormalizedPosition(Vector2 v) {
    setNormalizedAxis(v.x, 0);
    setNormalizedAxis(v.y, 1);
}

// Inverts the normalized position: finds where the content's lower edge must lie and shifts by the
// difference. With a view of 0 to 100, content of 0 to 300 and value 0.25, 200 are hidden, so the
// edge goes to -50. The value is not clamped, and the position is set directly, so this also works
// on an axis that is switched off.
void ScrollRect::setNormalizedAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    updateBounds();
    float hidden = axisOf(contentBounds_->size(), axis) - axisOf(viewBounds_->size(), axis);
    float contentMin = axisOf(viewBounds_->min, axis) - value * hidden;
    Vector2 ap = c->anchoredPosition();
    float target = axisOf(ap, axis) + contentMin - axisOf(contentBounds_->min, axis);
    if (std::fabs(axisOf(ap, axis) - target) > 0.01f) {
        axisRef(ap, axis) = target;
        c->setAnchoredPosition(ap);
        // Clears leftover inertia on this axis, which would otherwise carry the content away from
        // the requested position.
        axisRef(*velocity_, axis) = 0;
        updateBounds();
    }
}

void ScrollRect::visitRefs(RefVisitor& visitor) {
    visitor(content_);
    visitor(viewport_);
}

}  // namespace engine
