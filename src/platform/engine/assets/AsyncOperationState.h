#pragma once
// Shared state of one asynchronous operation of the asset catalogue. Handles
// (AsyncHandle) point to it; the catalogue drives it. Code outside the
// catalogue reads it through handles, and drives its own operations through
// AsyncOperationSource.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class AssetCatalogue;

enum class AsyncStatus { None, Succeeded, Failed };
const char* asyncStatusName(AsyncStatus status);

// One per handle returned by a load: released once, then the handle (and
// every copy of it) reads invalid.
struct HandleTicket {
    bool released = false;
};

class AsyncOperationState {
public:
    AsyncOperationState(AssetCatalogue* catalogue, std::string name, std::type_index resultType);

    AssetCatalogue* catalogue() const { return catalogue_; }
    const std::string& name() const { return name_; }
    std::type_index resultType() const { return resultType_; }

    bool isDone() const { return done_; }
    AsyncStatus status() const { return status_; }
    const std::string& error() const { return error_; }
    std::exception_ptr exception() const { return exception_; }
    const std::shared_ptr<void>& result() const { return result_; }
    // 0..1 while running, 1 once done.
    float percentComplete() const { return done_ ? 1.0f : progress_; }
    int referenceCount() const { return refCount_; }

    // --- for the catalogue and operation sources ---
    void setProgress(float p);
    void succeed(std::shared_ptr<void> result);
    void fail(std::string message, std::exception_ptr exception = nullptr);
    // Completes the operation synchronously (runs `completeNow`); completion
    // callbacks run before it returns.
    void complete();
    void setCompleteNow(std::function<void()> fn) { completeNow_ = std::move(fn); }
    // Called once when the last reference is released (unload).
    void setOnUnload(std::function<void()> fn) { onUnload_ = std::move(fn); }
    // Runs at completion, or (if already done) in the catalogue's next update.
    void addCallback(std::shared_ptr<HandleTicket> ticket, std::function<void()> fn);
    void addReference() { ++refCount_; }
    // Returns the references left.
    int dropReference();
    void unload();
    // The catalogue is gone: nothing drives the operation any more.
    void detach() {
        catalogue_ = nullptr;
        completeNow_ = nullptr;
        callbacks_.clear();  // they hold handles to this state
    }
    bool unloaded() const { return unloaded_; }

private:
    struct Callback {
        std::shared_ptr<HandleTicket> ticket;
        std::function<void()> fn;
    };
    void finish();

    AssetCatalogue* catalogue_;
    std::string name_;
    std::type_index resultType_;
    bool done_ = false;
    bool unloaded_ = false;
    AsyncStatus status_ = AsyncStatus::None;
    std::string error_;
    std::exception_ptr exception_;
    std::shared_ptr<void> result_;
    float progress_ = 0;
    int refCount_ = 0;
    std::vector<Callback> callbacks_;
    std::function<void()> completeNow_;
    std::function<void()> onUnload_;
};

}  // namespace engine
