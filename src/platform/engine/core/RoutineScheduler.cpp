/*
 * Drives routines from their start to the destruction of their frames. A resumed body runs until a
 * co_await calls one of the wait functions, which either lets it go on or records the wait in its
 * state; settle then decides whether the routine sleeps, has ended or must stop. The routine pass
 * polls sleeping routines, while one that awaits another is resumed from the settling of the inner
 * one. The frame of a started routine is destroyed only in finish, and not while its running count
 * is above zero.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

using detail::RoutineState;
using detail::WaitKind;

namespace {
// Frame times are sums of doubles; allow for their rounding.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

namespace detail {

bool waitNextFrame(RoutineState* s) {
    // Returning false suspends the body with no wait recorded, so control returns to resume and
    // settle carries out the stop. The other waits begin the same way.
    if (s->stopRequested) return false;
    s->wait = WaitKind::NextFrame;
    s->waitFrame = s->scheduler->world().clock().frameCount() + 1;
    return false;
}

bool waitGameSeconds(RoutineState* s, double seconds) {
    if (s->stopRequested) return false;
    const FrameClock& clock = s->scheduler->world().clock();
    s->wait = WaitKind::GameTime;
    // The current frame is stored because ready demands a later one, so even waitSeconds(0) sleeps
    // at least until the next frame. With 0.5 seconds at time 2.0 in frame 10, the target is 2.5
    // and frame 11 is the earliest.
    s->waitFrame = clock.frameCount();
    s->target = clock.time() + seconds;
    return false;
}

bool waitRealSeconds(RoutineState* s, double seconds) {
    if (s->stopRequested) return false;
    const FrameClock& clock = s->scheduler->world().clock();
    s->wait = WaitKind::RealTime;
    s->waitFrame = clock.frameCount();
    s->target = clock.realtimeSinceStartup() + seconds;
    return false;
}

bool waitCondition(RoutineState* s, std::function<bool()> condition) {
    if (s->stopRequested) return false;
    bool done = false;
    try {
        done = condition();
    } catch (const std::exception& e) {
        Log::error(std::string("Exception in routine wait condition: ") + e.what());
        // The body is still executing here, so its frame cannot be destroyed yet. Both flags
        // together make settle end the awaiting routines too, not just this one.
        s->failed = true;
        s->stopRequested = true;
        return false;
    }
    if (done) return true;
    s->wait = WaitKind::Condition;
    s->condition = std::move(condition);
    return false;
}

bool waitInner(RoutineState* outer, Routine routine) {
    if (outer->stopRequested) return false;
    Routine::Handle h = routine.release();
    if (!h) return true;
    RoutineScheduler& sched = *outer->scheduler;
    auto inner = std::make_shared<RoutineState>();
    inner->handle = h;
    inner->owner = outer->owner;
    inner->scheduler = &sched;
    inner->outer = outer->weak_from_this();
    h.promise().state = inner.get();
    outer->inner = inner;
    outer->wait = WaitKind::Inner;
    sched.states_.push_back(inner);
    // Runs the inner routine up to its first wait. If it finishes within this call, finish clears
    // outer->inner, and settle leaves the outer alone because its running count is not zero;
    // returning true below then continues it.
    sched.resume(inner);
    if (outer->stopRequested) return false;
    if (!outer->inner) {
        outer->wait = WaitKind::None;
        return true;
    }
    return false;
}

}  // namespace detail

bool RoutineHandle::isRunning() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void RoutineHandle::stop() {
    if (auto s = state_.lock()) s->scheduler->stop(s);
}

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    s->scheduler = this;
    // The waits reach the state through the promise, so this must be set before the first resume.
    h.promise().state = s.get();
    owner->routines_.push_back(s);
    states_.push_back(s);
    RoutineHandle handle(s);
    // The body runs at once up to its first wait and may even finish here, so it is registered in
    // both lists beforehand and the returned handle can already be done.
    resume(s);
    return handle;
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
    std::shared_ptr<RoutineState> keep = s;
    // Cleared before resuming, since the body records its next wait while it runs.
    s->wait = WaitKind::None;
    s->condition = nullptr;
    ++s->running;
    s->handle.resume();
    --s->running;
    settle(keep);
}

void RoutineScheduler::logFailure(RoutineState& s, const char* what) {
    std::string where = s.owner ? s.owner->typeName() : std::string("?");
    if (s.owner && s.owner->gameObject()) where += " on '" + s.owner->gameObject()->name() + "'";
    Log::error("Exception in routine of " + where + ": " + what);
}

void RoutineScheduler::settle(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || s->running > 0) return;
    if (s->stopRequested) {
        if (s->failed)
            stopChain(s);  // a wait condition threw while the wait was set up
        else
            stop(s);
        return;
    }
    if (!s->handle.done()) return;
    // The exception was kept in the promise by unhandled_exception; rethrowing it here is how its
    // message is obtained.
    if (auto error = s->handle.promise().error) {
        s->failed = true;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            logFailure(*s, e.what());
        } catch (...) {
            logFailure(*s, "unknown exception");
        }
    }
    if (s->failed) {
        stopChain(s);
        return;
    }
    std::shared_ptr<RoutineState> outer = s->outer.lock();
    finish(s);
    // An outer with a nonzero running count is still inside waitInner, which continues it itself;
    // resuming it here would re-enter an executing coroutine.
    if (outer && !outer->finished && outer->running == 0 && outer->wait == WaitKind::Inner && !outer->inner)
        resume(outer);
}

void RoutineScheduler::stopChain(const std::shared_ptr<RoutineState>& s) {
    std::shared_ptr<RoutineState> top = s;
    for (auto o = top->outer.lock(); o && !o->finished; o = top->outer.lock()) top = o;
    stop(top);
}

void RoutineScheduler::stop(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    // The inner frame goes first, as it may refer to locals of the outer one.
    if (s->inner) {
        std::shared_ptr<RoutineState> inner = s->inner;
        stop(inner);
    }
    // An executing frame cannot be destroyed, so the stop is only noted and settle completes it
    // once the body suspends or ends.
    if (s->running > 0) {
        s->stopRequested = true;
        return;
    }
    finish(s);
}

void RoutineScheduler::finish(const std::shared_ptr<RoutineState>& s) {
    if (s->finished) return;
    // Marked finished and unlinked before the frame is destroyed, so that a destructor of a local
    // that stops this routine again finds nothing left to do.
    s->finished = true;
    s->stopRequested = true;
    Routine::Handle h = s->handle;
    s->handle = {};
    s->condition = nullptr;
    if (auto outer = s->outer.lock())
        if (outer->inner == s) outer->inner = nullptr;
    if (s->inner) {
        // An inner routine that is still executing is detached, so it no longer reaches this one
        // when it settles.
        s->inner->outer.reset();
        s->inner = nullptr;
    }
    if (s->owner) {
        auto& list = s->owner->routines_;
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
    }
    // Destroying the frame runs the destructors of its live locals.
    if (h) h.destroy();
}

void RoutineScheduler::stopOwnedBy(Component* owner) {
    // Iterates over a copy because finish erases from the owner's list.
    auto owned = owner->routines_;
    for (auto& s : owned) {
        stop(s);
        // A routine stopping its own owner is still executing; it ends at its
        // next wait, by which time the owner may be gone.
        for (RoutineState* r = s.get(); r; r = r->inner.get()) r->owner = nullptr;
    }
    owner->routines_.clear();
}

void RoutineScheduler::stopAll() {
    auto all = states_;
    // Outermost routines come first, each taking its inner ones along; the second loop is a no-op
    // for those already finished.
    for (auto& s : all)
        if (s->outer.expired()) stop(s);
    for (auto& s : all) stop(s);
    states_.clear();
}

bool RoutineScheduler::ready(const std::shared_ptr<RoutineState>& s) {
    const FrameClock& clock = world_.clock();
    switch (s->wait) {
        case WaitKind::None:
            return true;
        case WaitKind::NextFrame:
            return clock.frameCount() >= s->waitFrame;
        case WaitKind::GameTime:
            // A time scale of 0 holds the routine back even when its target has been reached; the
            // real-time wait below ignores the scale.
            return clock.frameCount() > s->waitFrame && clock.timeScale() > 0 &&
                   clock.time() >= s->target - kTimeTolerance;
        case WaitKind::RealTime:
            return clock.frameCount() > s->waitFrame && clock.realtimeSinceStartup() >= s->target - kTimeTolerance;
        case WaitKind::Condition:
            try {
                return s->condition && s->condition();
            } catch (const std::exception& e) {
                logFailure(*s, e.what());
                s->failed = true;
                stopChain(s);
                return false;
            }
        case WaitKind::Inner:
            // Not polled: settle resumes the outer routine when the inner one finishes.
            return false;
    }
    return false;
}

void RoutineScheduler::runPass() {
    // Resumed bodies can add to states_, which would invalidate the iteration. Routines started
    // during the pass are therefore first polled in the next one.
    std::vector<std::shared_ptr<RoutineState>> snapshot = states_;
    for (auto& s : snapshot) {
        if (s->finished || s->stopRequested || s->running > 0 || s->inner || s->wait == WaitKind::Inner) continue;
        if (ready(s) && !s->finished) resume(s);
    }
    // Finished states stay listed until here, which is why runningCount filters them out.
    states_.erase(std::remove_if(states_.begin(), states_.end(), [](auto& s) { return s->finished; }), states_.end());
}

size_t RoutineScheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(states_.begin(), states_.end(), [](auto& s) { return !s->finished; }));
}

}  // namespace engine
