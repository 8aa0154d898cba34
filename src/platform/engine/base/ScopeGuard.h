#pragma once
// Runs an action when the scope is left, unless dismissed first: the
// clean-up of a half-built result on every error path at once.
#include <utility>

namespace engine {

template <class Action>
class ScopeGuard {
public:
    explicit ScopeGuard(Action action) : action_(std::move(action)) {}
    ~ScopeGuard() {
        if (active_) action_();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    // The scope succeeded: the action will not run.
    void dismiss() { active_ = false; }

private:
    Action action_;
    bool active_ = true;
};

}  // namespace engine
