/*
 * Carries one shared operation from running to succeeded or failed, and later to unloaded.
 * succeed() and fail() record the outcome and meet in finish(), which runs the queued callbacks;
 * complete() forces an outcome through the stored completeNow_ function. The done_ and unloaded_
 * flags guard these steps, so the first outcome stands and none is accepted after unload.
 */
#include "engine/assets/AsyncOperationState.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"

namespace engine {

const char* asyncStatusName(AsyncStatus status) {
    switch (status) {
        case AsyncStatus::None: return "None";
        case AsyncStatus::Succeeded: return "Succeeded";
        case AsyncStatus::Failed: return "Failed";
    }
    return "?";
}

AsyncOperationState::AsyncOperationState(AssetCatalogue* catalogue, std::string name, std::type_index resultType)
    : catalogue_(catalogue), name_(std::move(name)), resultType_(resultType) {}

void AsyncOperationState::setProgress(float p) {
    if (!done_) progress_ = std::clamp(p, 0.0f, 1.0f);
}

void AsyncOperationState::succeed(std::shared_ptr<void> result) {
    if (done_ || unloaded_) return;
    result_ = std::move(result);
    status_ = AsyncStatus::Succeeded;
    if (catalogue_) catalogue_->noteSucceeded(*this);
    finish();
}

void AsyncOperationState::fail(std::string message, std::exception_ptr exception) {
    if (done_ || unloaded_) return;
    status_ = AsyncStatus::Failed;
    error_ = std::move(message);
    // A failure reported by message alone still gets an exception object, so exception() is never
    // null on a failed operation.
    exception_ = exception ? exception : std::make_exception_ptr(std::runtime_error(error_));
    finish();
}

void AsyncOperationState::finish() {
    done_ = true;
    progress_ = 1;
    // Moved to a local because a callback may unload the operation, which clears callbacks_.
    // Callbacks added meanwhile are deferred, since done_ is already true.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& c : callbacks) {
        // Checked before each call, as an earlier callback may have released this handle.
        if (unloaded_ || (c.ticket && c.ticket->released)) continue;
        try {
            c.fn();
        } catch (const std::exception& e) {
            Log::error("Completion callback of " + name_ + " threw: " + e.what());
        }
    }
}

void AsyncOperationState::complete() {
    if (done_ || unloaded_) return;
    if (completeNow_) {
        // Runs a copy: unload() or detach() reached from inside the call resets completeNow_,
        // which would destroy the function while it executes.
        auto fn = completeNow_;
        fn();
    }
    if (!done_) Log::error("Operation " + name_ + " cannot be completed synchronously");
}

void AsyncOperationState::addCallback(std::shared_ptr<HandleTicket> ticket, std::function<void()> fn) {
    if (!done_) {
        callbacks_.push_back({std::move(ticket), std::move(fn)});
        return;
    }
    if (!catalogue_) return;
    catalogue_->deferCallback([ticket = std::move(ticket), fn = std::move(fn)] {
        // The handle may be released between the deferral and the next update.
        if (ticket && ticket->released) return;
        fn();
    });
}

int AsyncOperationState::dropReference() {
    if (refCount_ > 0) --refCount_;
    return refCount_;
}

void AsyncOperationState::unload() {
    if (unloaded_) return;
    unloaded_ = true;
    callbacks_.clear();
    completeNow_ = nullptr;
    result_.reset();
    auto onUnload = std::move(onUnload_);
    onUnload_ = nullptr;
    if (onUnload) onUnload();
}

}  // namespace engine
