#pragma once
// A tween sequence described in the template: each step fades, scales, moves
// or fills one object (a path below this one, "" for itself) from `at`
// seconds into the sequence over `duration`, with an ease by name. Optional
// start values are applied when the sequence starts. The whole sequence
// loops `loops` times (-1: forever).
//
//   {"type": "TweenSequenceComponent", "loops": 1, "playOnEnable": true, "steps": [
//     {"kind": "scale", "target": "Ring", "from": 0.2, "to": 1.4, "duration": 0.5, "ease": "OutCubic"},
//     {"kind": "fade", "target": "Ring", "from": 1, "to": 0, "at": 0.2, "duration": 0.3}]}
#include <optional>
#include <string>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

struct TweenSequenceStep {
    std::string kind;    // "fade" (graphic or group alpha), "scale", "move" (anchored position), "fill"
    std::string target;  // path below the component's object; "" for the object itself
    float at = 0;
    float duration = 0;
    std::string ease = "OutQuad";
    std::optional<float> from;
    float to = 1;
    std::optional<engine::Vector2> fromVector;
    engine::Vector2 toVector{0, 0};

    static void describeFields(engine::RecordType<TweenSequenceStep>& t) {
        t.required("kind", &TweenSequenceStep::kind);
        t.field("target", &TweenSequenceStep::target);
        t.field("at", &TweenSequenceStep::at);
        t.required("duration", &TweenSequenceStep::duration);
        t.field("ease", &TweenSequenceStep::ease);
        t.field("from", &TweenSequenceStep::from);
        t.field("to", &TweenSequenceStep::to);
        t.field("fromVector", &TweenSequenceStep::fromVector);
        t.field("toVector", &TweenSequenceStep::toVector);
    }
};

class TweenSequenceComponent : public engine::Component {
public:
    std::vector<TweenSequenceStep> steps;
    int loops = 1;
    bool playOnEnable = false;
    bool unscaledTime = false;

    TweenSequenceComponent() = default;
    // Copies share the steps, not the running sequence.
    TweenSequenceComponent(const TweenSequenceComponent& other)
        : engine::Component(other),
          steps(other.steps),
          loops(other.loops),
          playOnEnable(other.playOnEnable),
          unscaledTime(other.unscaledTime) {}

    // Restarts from the beginning.
    void Play();
    // Stops; with complete, jumps to the end first (finite loops only).
    void Kill(bool complete);
    bool IsPlaying() const { return sequence_.isActive(); }
    float Duration() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { Kill(false); }

    // The ease with this name; unknown names log a warning and give OutQuad.
    static engine::Ease EaseByName(const std::string& name);

    static void describeFields(engine::RecordType<TweenSequenceComponent>& t) {
        t.setName("TweenSequenceComponent");
        t.field("steps", &TweenSequenceComponent::steps);
        t.field("loops", &TweenSequenceComponent::loops);
        t.field("playOnEnable", &TweenSequenceComponent::playOnEnable);
        t.field("unscaledTime", &TweenSequenceComponent::unscaledTime);
    }

private:
    engine::Sequence sequence_;
};
