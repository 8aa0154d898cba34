/*
 * Forwards handle calls to the node behind a weak pointer, after checking whether that node still
 * accepts them. Reads lock the pointer and fall back to false or zero once the node is gone.
 * Playback control and callback setters go through controllable, which refuses killed and nested
 * nodes; the other settings go through configurable, which also refuses nodes that have started. A
 * refused setter still returns the handle, so a chain of calls goes on.
 */
#include "engine/tween/Tween.h"

#include "engine/base/Log.h"
#include "engine/tween/SequenceNode.h"

#include <string>

namespace engine {

bool Tween::isActive() const {
    auto n = node_.lock();
    return n && !n->killed();
}

bool Tween::isPlaying() const {
    auto n = node_.lock();
    return n && !n->killed() && !n->paused;
}

bool Tween::isNested() const {
    auto n = node_.lock();
    return n && n->nested();
}

std::shared_ptr<TweenNode> Tween::controllable(const char* what) const {
    auto n = node_.lock();
    if (!n || n->killed()) return nullptr;
    if (n->nested()) {
        Log::warning(std::string("Tween ") + what + " ignored: the tween is nested in a sequence");
        return nullptr;
    }
    return n;
}

std::shared_ptr<TweenNode> Tween::configurable(const char* what) const {
    auto n = controllable(what);
    if (n && n->locked()) {
        Log::warning(std::string("Tween ") + what + " ignored: the tween has already started");
        return nullptr;
    }
    return n;
}

void Tween::kill(bool complete) {
    if (auto n = controllable("kill")) n->kill(complete);
}

void Tween::pause() {
    if (auto n = controllable("pause")) n->paused = true;
}

void Tween::play() {
    if (auto n = controllable("play")) n->paused = false;
}

Tween& Tween::setEase(Ease ease) {
    if (auto n = configurable("setEase")) {
        n->ease = ease;
        // easeAt prefers customEase, so a function left from an earlier call would override the
        // ease set here.
        n->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::setEase(EaseFunction ease) {
    if (auto n = configurable("setEase")) n->customEase = std::move(ease);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    auto n = configurable("setDelay");
    if (!n) return *this;
    // A sequence counts its lead-in as part of loopDuration: 1 second set on a 2 second timeline
    // makes duration() return 3.
    if (auto* sequence = dynamic_cast<SequenceNode*>(n.get()))
        sequence->setLeadIn(seconds);
    else
        n->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto n = configurable("setLoops")) {
        n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::setUpdate(bool unscaled) {
    if (auto n = configurable("setUpdate")) n->unscaled = unscaled;
    return *this;
}

Tween& Tween::setTarget(TweenTarget target) {
    if (auto n = configurable("setTarget")) n->target = std::move(target);
    return *this;
}

Tween& Tween::onComplete(Callback callback) {
    // Goes through controllable, not configurable, so the callbacks can still be replaced while
    // the tween runs.
    if (auto n = controllable("onComplete")) n->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onStepComplete(Callback callback) {
    if (auto n = controllable("onStepComplete")) n->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::onKill(Callback callback) {
    if (auto n = controllable("onKill")) n->onKill = std::move(callback);
    return *this;
}

float Tween::duration() const {
    // There is no killed check in these reads: a killed node that something still holds reports
    // its own values, not 0.
    auto n = node_.lock();
    return n ? static_cast<float>(n->loopDuration()) : 0.0f;
}

float Tween::elapsed() const {
    auto n = node_.lock();
    return n ? static_cast<float>(n->elapsed()) : 0.0f;
}

int Tween::completedLoops() const {
    auto n = node_.lock();
    return n ? static_cast<int>(n->completedLoops()) : 0;
}

}  // namespace engine
