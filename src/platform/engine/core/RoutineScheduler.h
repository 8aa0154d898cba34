#pragma once
// Runs the routines of one World: starts them, resumes those whose wait is
// satisfied in the routine pass, and stops them (destroying their frames).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class RoutineScheduler;
class World;

namespace detail {

enum class WaitKind { None, NextFrame, GameTime, RealTime, Condition, Inner };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineScheduler* scheduler = nullptr;
    std::weak_ptr<RoutineState> outer;   // the routine awaiting this one
    std::shared_ptr<RoutineState> inner; // the routine this one awaits
    WaitKind wait = WaitKind::None;
    uint64_t waitFrame = 0;
    double target = 0;
    std::function<bool()> condition;
    int running = 0;
    bool stopRequested = false;
    bool finished = false;
    bool failed = false;
};

}  // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world) : world_(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(Component* owner, Routine routine);
    // Stops a routine and the routines it awaits. A routine that is executing
    // right now stops at its next wait.
    void stop(const std::shared_ptr<detail::RoutineState>& state);
    void stopOwnedBy(Component* owner);
    void stopAll();
    // The routine pass.
    void runPass();
    size_t runningCount() const;

    World& world() const { return world_; }

private:
    friend bool detail::waitInner(detail::RoutineState*, Routine);

    void resume(const std::shared_ptr<detail::RoutineState>& state);
    void settle(const std::shared_ptr<detail::RoutineState>& state);
    void finish(const std::shared_ptr<detail::RoutineState>& state);
    // A failure ends the routine and every routine awaiting it: stops the
    // outermost routine of the chain (which stops the inner ones).
    void stopChain(const std::shared_ptr<detail::RoutineState>& state);
    bool ready(const std::shared_ptr<detail::RoutineState>& state);
    void logFailure(detail::RoutineState& state, const char* what);

    World& world_;
    std::vector<std::shared_ptr<detail::RoutineState>> states_;
};

}  // namespace engine
