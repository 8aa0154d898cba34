#pragma once
// A scroll view: the content rectangle moves (its anchoredPosition) inside
// the viewport along the enabled axes.
//
// - Bounds are compared in the viewport's local space. Content smaller than
//   the viewport on an axis cannot scroll on it: its bounds are widened to the
//   viewport's size on the side given by its pivot, so it is held there.
// - Drag: position = position at drag start + (pointer now - pointer at drag
//   start), both in the viewport's local space. Elastic: beyond the bounds
//   the overshoot o is damped to rubberDelta(o, viewSize). Clamped stops at
//   the bounds; unrestricted ignores them.
// - Each late update, with the unscaled delta dt: while dragging with
//   inertia, velocity = lerp(velocity, displacement / dt, dt x 10). After
//   release: elastic and out of bounds -> spring back with SmoothDamp of
//   smoothing time `elasticity`; otherwise with inertia, velocity *=
//   decelerationRate^dt, 0 below 1 unit/s, position += velocity x dt.
//   A new press (initialize-potential-drag) stops the motion.
// - The wheel moves the content by scrollDelta x scrollSensitivity (y
//   positive = wheel turned away from the user, which shows what is above).
// - onValueChanged(normalizedPosition) fires in the late update when the
//   content or the bounds moved.
// Defaults: both axes, elastic, elasticity 0.1, inertia, deceleration 0.135,
// sensitivity 1. The viewport defaults to the scroll view's own rectangle.
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Vector.h"
#include "engine/ui/controls/UIEvent.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/layout/Transient.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Axis-aligned box in the viewport's local space.
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };

    std::string typeName() const override { return "ScrollRect"; }

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    RectTransform* viewport() const { return viewport_.get(); }
    void setViewport(RectTransform* v) { viewport_ = v; }
    // The viewport, or this object's rectangle when none is set.
    RectTransform* viewRect() const;

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = r; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float s) { scrollSensitivity_ = s; }

    Vector2 velocity() const { return *velocity_; }
    void setVelocity(Vector2 v) { *velocity_ = v; }
    void stopMovement() { *velocity_ = {}; }
    bool isDragging() const { return *dragging_; }

    // 0 = left / bottom edge of the content at the viewport's, 1 = right / top.
    Vector2 normalizedPosition();
    void setNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void setHorizontalNormalizedPosition(float v) { setNormalizedAxis(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalizedAxis(v, 1); }

    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    // The damped overshoot of a drag beyond the bounds.
    static float rubberDelta(float overStretching, float viewSize);

    // Bounds from the last update (viewport local space).
    Bounds viewBounds() const { return *viewBounds_; }
    Bounds contentBounds() const { return *contentBounds_; }
    // Offset that would bring the content (moved by delta) back inside.
    Vector2 calculateOffset(Vector2 delta) const;
    void updateBounds();

    void onInitializePotentialDrag(PointerEventData& e) override;
    void onBeginDrag(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onEndDrag(PointerEventData& e) override;
    void onScroll(PointerEventData& e) override;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& visitor) override;

private:
    bool screenToViewLocal(Vector2 screen, Vector2& local) const;
    void setContentAnchoredPosition(Vector2 position);
    void setNormalizedAxis(float value, int axis);
    Bounds computeContentBounds() const;
    void updatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    UIEvent<Vector2> onValueChanged_;

    Transient<Vector2> velocity_;
    Transient<bool> dragging_;
    Transient<bool> scrolling_;
    Transient<Vector2> pointerStartLocal_;
    Transient<Vector2> contentStartPosition_;
    Transient<Bounds> viewBounds_;
    Transient<Bounds> contentBounds_;
    Transient<Vector2> prevPosition_;
    Transient<Bounds> prevViewBounds_;
    Transient<Bounds> prevContentBounds_;
};

}  // namespace engine
