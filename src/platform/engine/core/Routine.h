#pragma once
// Step-wise routines: C++20 coroutines owned by a component and resumed by the
// frame loop's routine pass. A routine body returns engine::Routine and waits
// with co_await on:
//   nextFrame()            the routine pass of the next frame
//   waitSeconds(s)         game time (scaled); never the same frame, never while
//                          the time scale is 0
//   waitRealSeconds(s)     real time; never the same frame
//   waitUntil(condition)   the first routine pass in which it is true; an
//                          already-true condition continues at once
//   any object with isDone() (by reference, pointer or shared_ptr): like a
//                          condition on isDone(); already done continues at once
//   another Routine        starts at once; one that finishes at once lets the
//                          outer continue at once, otherwise the outer resumes
//                          right when the inner finishes
// Stopping a routine destroys its frame (locals destroyed in reverse order).
// An exception escaping a routine is logged as an error and ends it together
// with the routines awaiting it.
// Write routines as member functions (or free functions taking what they
// need by value): a capturing lambda's captures live in the lambda object,
// not in the routine's frame, so they must outlive the routine.
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Routine;

namespace detail {
struct RoutineState;
// Set up waits of the routine owning `state`; each returns true when the
// routine may continue without suspending.
bool waitNextFrame(RoutineState* state);
bool waitGameSeconds(RoutineState* state, double seconds);
bool waitRealSeconds(RoutineState* state, double seconds);
bool waitCondition(RoutineState* state, std::function<bool()> condition);
bool waitInner(RoutineState* state, Routine inner);
}  // namespace detail

struct NextFrame {};
struct WaitSeconds {
    double seconds;
};
struct WaitRealSeconds {
    double seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }
inline WaitRealSeconds waitRealSeconds(double seconds) { return {seconds}; }
// g++ 12 destroys a temporary closure with non-trivially destructible
// captures twice when it stands inside a co_await expression
// (`co_await waitUntil([s = std::string()] { ... })` frees `s` twice). Such
// temporaries are refused at compile time: name the condition first
// (`auto ready = [s] { ... }; co_await waitUntil(ready);`). Closures that
// capture nothing or only references are fine as temporaries.
template <class F>
constexpr bool safeCoAwaitTemporary =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;

template <class F>
    requires std::is_invocable_r_v<bool, F&>
WaitUntil waitUntil(F&& condition) {
    static_assert(safeCoAwaitTemporary<F>,
                  "waitUntil: name a condition that captures by value before co_await (g++ 12 destroys such "
                  "temporaries twice)");
    return {std::function<bool()>(std::forward<F>(condition))};
}
template <class F>
    requires std::is_invocable_r_v<bool, F&>
WaitUntil waitWhile(F&& condition) {
    static_assert(safeCoAwaitTemporary<F>,
                  "waitWhile: name a condition that captures by value before co_await (g++ 12 destroys such "
                  "temporaries twice)");
    return {[c = std::function<bool()>(std::forward<F>(condition))] { return !c(); }};
}

// Anything that reports completion, such as asynchronous operations.
template <class T>
concept DoneReporting = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Suspends when the wait is not yet satisfied (ready == false).
    struct Awaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Awaiter await_transform(NextFrame) { return {detail::waitNextFrame(state)}; }
        Awaiter await_transform(WaitSeconds w) { return {detail::waitGameSeconds(state, w.seconds)}; }
        Awaiter await_transform(WaitRealSeconds w) { return {detail::waitRealSeconds(state, w.seconds)}; }
        Awaiter await_transform(WaitUntil w) { return {detail::waitCondition(state, std::move(w.condition))}; }
        Awaiter await_transform(Routine inner) { return {detail::waitInner(state, std::move(inner))}; }
        template <DoneReporting T>
        Awaiter await_transform(const T& operation) {
            return {detail::waitCondition(state, [op = &operation] { return static_cast<bool>(op->isDone()); })};
        }
        template <DoneReporting T>
        Awaiter await_transform(T* operation) {
            return {detail::waitCondition(state, [operation] { return static_cast<bool>(operation->isDone()); })};
        }
        template <DoneReporting T>
        Awaiter await_transform(std::shared_ptr<T> operation) {
            return {detail::waitCondition(state, [operation] { return static_cast<bool>(operation->isDone()); })};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never started is discarded without running.
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Handle to a started routine; empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}

    // Running: started and neither finished nor stopped.
    bool isRunning() const;
    bool isDone() const { return !isRunning(); }
    void stop();

private:
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace engine
