#pragma once
// Handles of the asset catalogue's asynchronous operations.
//
// Every load gives a new handle (one reference) to a shared operation; each
// handle is released once (release() or AssetCatalogue::release). Copies of
// a handle share its reference: releasing one copy invalidates them all.
// Accessors other than valid() throw std::logic_error on an invalid handle
// (default-constructed or released).
//
//   auto h = catalogue.loadAsset<TextAsset>("Assets/AutoBundles/a.txt");
//   h.onCompleted([](engine::AsyncHandle<TextAsset> done) { ... });  // or
//   std::shared_ptr<TextAsset> text = h.waitForCompletion();
//   h.release();
//
// Completion callbacks run when the operation finishes: inside the
// catalogue's update() for loads progressing over frames, or inside
// waitForCompletion() (before it returns). A callback added once the
// operation is already done runs in the catalogue's next update(), never
// inside the add call. Callbacks of a handle released before they run are
// dropped.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "engine/assets/AsyncOperationState.h"

namespace engine {

template <class T>
class AsyncHandle;

class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    AsyncOperationHandle(std::shared_ptr<AsyncOperationState> state, std::shared_ptr<HandleTicket> ticket)
        : state_(std::move(state)), ticket_(std::move(ticket)) {}

    // False when default-constructed or released.
    bool valid() const { return state_ && ticket_ && !ticket_->released && !state_->unloaded(); }
    bool isDone() const { return checked().isDone(); }
    // Progress 0..1 averaged over the operation's steps; 1 when done.
    float percentComplete() const { return checked().percentComplete(); }
    AsyncStatus status() const { return checked().status(); }
    // The error message of a failed operation; empty otherwise.
    std::string operationException() const { return checked().error(); }
    // The error as an exception (rethrow to inspect its type); null otherwise.
    std::exception_ptr exception() const { return checked().exception(); }
    // Usually the address.
    const std::string& debugName() const { return checked().name(); }
    // The result without its type; empty while running or on failure.
    std::shared_ptr<void> resultObject() const { return checked().result(); }
    std::type_index resultType() const { return checked().resultType(); }
    // Finishes the operation on this thread (see the header comment).
    void waitForCompletion() const { checked().complete(); }
    // Drops this handle's reference (logs an error when already released).
    void release();

    // A typed view of the same handle; throws std::logic_error when T is not
    // the operation's result type.
    template <class T>
    AsyncHandle<T> as() const;

    const std::shared_ptr<AsyncOperationState>& state() const { return state_; }
    const std::shared_ptr<HandleTicket>& ticket() const { return ticket_; }
    // Same handle (not merely the same operation).
    bool operator==(const AsyncOperationHandle& o) const { return ticket_ == o.ticket_ && state_ == o.state_; }
    bool sameOperation(const AsyncOperationHandle& o) const { return state_ && state_ == o.state_; }

protected:
    AsyncOperationState& checked() const {
        if (!valid()) throw std::logic_error("Attempting to use an invalid operation handle");
        return *state_;
    }

    std::shared_ptr<AsyncOperationState> state_;
    std::shared_ptr<HandleTicket> ticket_;
};

template <class T>
class AsyncHandle : public AsyncOperationHandle {
public:
    AsyncHandle() = default;
    AsyncHandle(std::shared_ptr<AsyncOperationState> state, std::shared_ptr<HandleTicket> ticket)
        : AsyncOperationHandle(std::move(state), std::move(ticket)) {}

    // The loaded object; empty while running or on failure.
    std::shared_ptr<T> result() const { return std::static_pointer_cast<T>(checked().result()); }
    // Finishes on this thread and returns the result (empty on failure).
    std::shared_ptr<T> waitForCompletion() const {
        checked().complete();
        return result();
    }
    void onCompleted(std::function<void(AsyncHandle<T>)> callback) const {
        auto& state = checked();
        AsyncHandle<T> self = *this;
        state.addCallback(ticket_, [self, cb = std::move(callback)] { cb(self); });
    }
};

template <class T>
AsyncHandle<T> AsyncOperationHandle::as() const {
    if (state_ && state_->resultType() != std::type_index(typeid(T)))
        throw std::logic_error("Operation handle of " + (state_ ? state_->name() : std::string()) +
                               " does not hold the requested type");
    return AsyncHandle<T>(state_, ticket_);
}

}  // namespace engine
