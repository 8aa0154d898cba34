#pragma once
// Press-and-release feedback of a button (the dress panel's hint button):
// it shrinks while pressed, springs back with an elastic overshoot on
// release, and a warm ring expands and fades around it. The ring picture is
// drawn in code once and shared. Times are unscaled seconds.
#include <memory>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/events/EventHandlers.h"

class TipsClickHaloFeedback : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
public:
    static constexpr const char* HaloNodeName = "ClickHaloRuntime";
    static constexpr float PressScale = 0.95f;
    static constexpr float PressDuration = 0.06f;
    static constexpr float ReleaseDuration = 0.26f;
    static constexpr float HaloDuration = 0.46f;
    static constexpr float HaloStartScale = 0.06f;
    static constexpr float HaloEndScale = 1.35f;
    static constexpr float HaloPeakAlpha = 0.55f;
    static constexpr float HaloFadeInRatio = 0.12f;
    static constexpr int RingTextureSize = 256;
    static constexpr float RingOuterRatio = 0.5f;
    static constexpr float RingThicknessRatio = 0.055f;
    static constexpr float RingFeatherPixels = 3.0f;
    // Side of the ring when the button gives none.
    static constexpr float DefaultHaloSide = 140.0f;

    engine::Ref<engine::RectTransform> selfRect;
    engine::Ref<engine::RectTransform> haloRect;
    engine::Ref<engine::Image> haloImage;
    engine::Vector3 baseScale{1, 1, 1};
    engine::RoutineHandle scaleRoutine;
    engine::RoutineHandle haloRoutine;
    bool pressed = false;

    TipsClickHaloFeedback() = default;
    TipsClickHaloFeedback(const TipsClickHaloFeedback& other) : engine::Component(other) {}

    // The target's feedback, added when missing; nullptr for no target.
    static TipsClickHaloFeedback* Ensure(engine::Component* target);
    // The shared ring picture ("TipsClickHaloRingSprite", 256 x 256).
    static std::shared_ptr<engine::Sprite> RingSprite();
    // 0..1 curve of the elastic return: up to 2.2, down to 0.7, then 1.
    static float ElasticFactor(float t);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void visitRefs(engine::RefVisitor& visitor) override;
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

    // The ring child exists (found by name or made).
    void EnsureHalo();

    static void describeFields(engine::RecordType<TipsClickHaloFeedback>& t) { t.setName("TipsClickHaloFeedback"); }

private:
    void StartScale(float factor, float duration, bool elastic);
    void ResetHalo();
    void SetHaloAlpha(float alpha);
    engine::Routine ScaleRoutine(engine::Vector3 target, float duration, bool elastic);
    engine::Routine HaloRoutine();
};
