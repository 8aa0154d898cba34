/*
 * Keeps the top-level tweens in a list, steps them in each pass and removes killed or nested ones
 * afterwards. Callbacks run inside these loops and may add or kill tweens, so busy_ counts the
 * loops in progress and the list does not shrink until the outermost one ends. The loops go by
 * index up to a count taken at the start, which lets the list grow meanwhile. A node taken into a
 * sequence stays listed until the next removal and is skipped through nested().
 */
#include "engine/tween/TweenManager.h"

#include "engine/base/Log.h"
#include "engine/tween/TextTween.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {

TweenManager& TweenManager::global() {
    static TweenManager manager;
    return manager;
}

Tween TweenManager::add(std::shared_ptr<TweenNode> node, TweenTarget target) {
    node->target = std::move(target);
    tweens_.push_back(node);
    return Tween(node);
}

Tween TweenManager::toFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                            float duration, TweenTarget target, EndClamp clamp) {
    if (clamp == EndClamp::Unit) end = std::clamp(end, 0.0f, 1.0f);
    return to<float>(std::move(getter), std::move(setter), end, duration, std::move(target));
}

Tween TweenManager::toAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                            float duration, TweenTarget target) {
    return add(std::make_shared<AlphaTween>(std::move(getter), std::move(setter), endAlpha, duration),
               std::move(target));
}

Tween TweenManager::toText(std::function<std::string()> getter, std::function<void(std::string)> setter,
                           std::string endText, float duration, TweenTarget target) {
    return add(std::make_shared<TextTween>(std::move(getter), std::move(setter), std::move(endText), duration),
               std::move(target));
}

Sequence TweenManager::sequence(TweenTarget target) {
    auto node = std::make_shared<SequenceNode>();
    node->target = std::move(target);
    tweens_.push_back(node);
    return Sequence(node);
}

void TweenManager::update(double gameDelta, double unscaledDelta) {
    // Re-entry from a callback would step tweens that are still in the middle of their own update.
    if (updating_) {
        Log::warning("TweenManager: update called during the tween pass; ignored");
        return;
    }
    updating_ = true;
    ++busy_;
    // Negative deltas count as zero, so a pass does not move playback backwards.
    const double game = gameDelta > 0 ? gameDelta : 0.0;
    const double real = unscaledDelta > 0 ? unscaledDelta : 0.0;
    // Tweens added from here on (callbacks) wait for the next pass.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copies the pointer instead of referring to the list entry: a callback may add a tween,
        // and the growing vector could then move its entries.
        std::shared_ptr<TweenNode> node = tweens_[i];
        if (node->killed() || node->nested()) continue;
        if (!node->targetsAlive()) {  // paused ones too: nothing may touch a dead target
            node->kill(false);
            continue;
        }
        if (node->paused) continue;
        try {
            node->update(node->unscaled ? real : game);
        } catch (const std::exception& e) {
            Log::error(std::string("Tween update failed: ") + e.what());
            // Without the kill, the tween would be stepped again in the next pass and could throw
            // again.
            node->kill(false);
        } catch (...) {
            Log::error("Tween update failed: unknown exception");
            node->kill(false);
        }
    }
    updating_ = false;
    // busy_ has to drop before removeDead, which returns at once while the count is above zero.
    --busy_;
    removeDead();
}

void TweenManager::removeDead() {
    if (busy_ > 0) return;  // a loop over the list is still running further up
    std::erase_if(tweens_, [](const std::shared_ptr<TweenNode>& n) { return n->killed() || n->nested(); });
}

int TweenManager::kill(const void* identity, bool complete) {
    // Null is the identity of tweens made without a target, so matching it would kill all of
    // those.
    if (!identity) return 0;
    int killed = 0;
    ++busy_;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenNode> node = tweens_[i];
        if (node->killed() || node->nested() || node->target.identity != identity) continue;
        node->kill(complete);
        ++killed;
    }
    --busy_;
    removeDead();
    return killed;
}

int TweenManager::killAll(bool complete) {
    int killed = 0;
    ++busy_;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenNode> node = tweens_[i];
        if (node->killed() || node->nested()) continue;
        node->kill(complete);
        ++killed;
    }
    --busy_;
    removeDead();
    return killed;
}

void TweenManager::clear() {
    // Setting the flags without calling fireKillCallbacks is what keeps onKill from running here.
    for (const auto& node : tweens_) node->setKilledFlags();
    removeDead();  // during a pass the pass drops them at its end
}

int TweenManager::activeCount() const {
    // Counts instead of taking the list's size, because killed and nested nodes can still be
    // listed until the next removal.
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenNode>& n) {
        return !n->killed() && !n->nested();
    }));
}

}  // namespace engine
