#pragma once
// Handle of a sequence: a timeline of tweens, intervals and callbacks.
// Tweens put into a sequence are played by it and can no longer be controlled
// on their own. Building works only before the sequence's first update.
#include "engine/tween/SequenceNode.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceNode>& node) : Tween(node) {}

    // At the end of the timeline.
    Sequence& append(const Tween& tween);
    // At the insertion mark: the start of the last tween, callback or interval added.
    Sequence& join(const Tween& tween);
    // At `at` seconds (the tween's own delay is added to it).
    Sequence& insert(float at, const Tween& tween);
    // At 0; everything already inside moves later by the tween's delay and full time.
    Sequence& prepend(const Tween& tween);
    // The mark moves to the end, then the timeline grows by `seconds`.
    Sequence& appendInterval(float seconds);
    // Everything moves later by `seconds`; the mark goes to 0.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(Callback callback);
    Sequence& insertCallback(float at, Callback callback);

    // Length of one loop: the delay interval plus the timeline.
    float duration() const { return Tween::duration(); }

    Sequence& setEase(Ease ease) { Tween::setEase(ease); return *this; }
    Sequence& setEase(EaseFunction ease) { Tween::setEase(std::move(ease)); return *this; }
    Sequence& setDelay(float seconds) { Tween::setDelay(seconds); return *this; }
    Sequence& setLoops(int loops, LoopType type = LoopType::Restart) { Tween::setLoops(loops, type); return *this; }
    Sequence& setUpdate(bool unscaled) { Tween::setUpdate(unscaled); return *this; }
    Sequence& setTarget(TweenTarget target) { Tween::setTarget(std::move(target)); return *this; }
    Sequence& onComplete(Callback callback) { Tween::onComplete(std::move(callback)); return *this; }
    Sequence& onStepComplete(Callback callback) { Tween::onStepComplete(std::move(callback)); return *this; }
    Sequence& onKill(Callback callback) { Tween::onKill(std::move(callback)); return *this; }

private:
    std::shared_ptr<SequenceNode> buildable(const char* what) const;
    // The tween when it may go into this sequence, else null (and a warning).
    std::shared_ptr<TweenNode> acceptable(const Tween& tween, const SequenceNode& self) const;
};

}  // namespace engine
