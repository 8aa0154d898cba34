#pragma once
// One process-wide service that a platform or a test can replace (the file
// layer, the Java bridge, the clipboard, ...): the installed instance when
// there is one, otherwise a default.
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

template <class T>
class ServiceSlot {
public:
    // The installed service, or nullptr.
    T* installed() const { return installed_.load(); }

    // A service the caller keeps alive; nullptr restores the default.
    void install(T* service) {
        std::lock_guard lock(mutex_);
        installed_.store(service);
        owned_.reset();
    }
    // A service the slot keeps alive; empty restores the default.
    void install(std::shared_ptr<T> service) {
        std::lock_guard lock(mutex_);
        installed_.store(service.get());
        owned_ = std::move(service);
    }

    // The installed service, or the one fallback() returns (not installed).
    template <class Fallback>
    T& currentOr(Fallback&& fallback) const {
        if (T* s = installed_.load()) return *s;
        return fallback();
    }

    // The installed service; without one, make() is installed first, so a
    // slot reset to its default gets a fresh instance.
    template <class Make>
    T& currentOrInstall(Make&& make) {
        if (T* s = installed_.load()) return *s;
        std::lock_guard lock(mutex_);
        if (!installed_.load()) {
            owned_ = make();
            installed_.store(owned_.get());
        }
        return *installed_.load();
    }

private:
    std::atomic<T*> installed_{nullptr};
    std::shared_ptr<T> owned_;
    std::mutex mutex_;
};

}  // namespace engine
