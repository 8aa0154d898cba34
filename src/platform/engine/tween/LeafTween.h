#pragma once
// A single tween over a duration: loop arithmetic, yoyo mirroring and the
// step/complete callbacks. Subclasses read the start value and apply values.
#include "engine/tween/TweenNode.h"

namespace engine {

class LeafTween : public TweenNode {
public:
    explicit LeafTween(double duration) : duration_(duration > 0 ? duration : 0) {}

    double loopDuration() const override { return duration_; }
    double elapsed() const override { return time_; }
    void seek(double time, PlayContext& ctx) override;
    void rewind() override;
    void jumpToEnd(PlayContext& ctx) override;

protected:
    // Reads the start value from the target (first time the tween plays).
    virtual void captureStart() = 0;
    // Writes the value at eased progress e (0 = start, 1 = end; may overshoot).
    virtual void applyProgress(double e) = 0;

public:
    void playZeroLengthLoop(PlayContext& ctx) override;

private:
    void startUp();
    // Eased progress at position p inside loop k.
    double progressAt(int64_t k, double p) const;
    double finalProgress() const;
    void seekZeroDuration(double time, PlayContext& ctx);

    double duration_;
    double time_ = 0;
    bool started_ = false;
    bool applied_ = false;
};

}  // namespace engine
