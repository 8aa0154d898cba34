#pragma once
// A timeline of nested tweens and callbacks with its own loops and ease
// (linear by default). Nested tweens start (read their start values) when the
// playhead first reaches them; callbacks fire when the playhead passes them.
#include "engine/tween/TweenNode.h"

#include <vector>

namespace engine {

class SequenceNode : public TweenNode {
public:
    SequenceNode() { ease = Ease::Linear; }

    // Building (before the first update). Positions are timeline seconds.
    void insert(double at, const std::shared_ptr<TweenNode>& tween);
    void insertCallback(double at, Callback callback);
    void prepend(const std::shared_ptr<TweenNode>& tween);
    void appendInterval(double interval);
    void prependInterval(double interval);
    void setLeadIn(double seconds) { leadIn_ = seconds > 0 ? seconds : 0; }
    double duration() const { return duration_; }
    double mark() const { return mark_; }
    bool contains(const TweenNode* node) const;

    double loopDuration() const override { return leadIn_ + duration_; }
    double elapsed() const override;
    void seek(double time, PlayContext& ctx) override;
    void rewind() override;
    void jumpToEnd(PlayContext& ctx) override;
    bool targetsAlive() const override;
    void playZeroLengthLoop(PlayContext& ctx) override;
    void setKilledFlags() override;
    void fireKillCallbacks() override;

private:
    struct Item {
        double start, end;
        std::shared_ptr<TweenNode> tween;  // or a callback
        Callback callback;
        bool reached = false;  // played at least once (start value read)
    };

    void startUp();
    double timelinePos(int64_t loop, double p) const;
    void forwardTo(double t, PlayContext& ctx);
    void backwardTo(double t, PlayContext& ctx);
    void playTo(double local, PlayContext& ctx);
    // Moves every reached nested tween to timeline position q (from prevPos_).
    void applyTimeline(double q, PlayContext& ctx);
    void rewindChildren();
    // Ends loop loop_: step callback, completion or the next loop. False when done.
    bool finishLoop(PlayContext& ctx);

    std::vector<Item> items_;
    double duration_ = 0;
    double mark_ = 0;
    double leadIn_ = 0;

    bool started_ = false;
    bool entering_ = true;  // at the start of a loop: callbacks at the playhead fire
    int64_t loop_ = 0;
    double p_ = 0;
    double prevPos_ = 0;
};

}  // namespace engine
