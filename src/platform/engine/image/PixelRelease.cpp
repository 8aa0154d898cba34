#include "engine/image/PixelRelease.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

namespace engine::PixelRelease {

namespace {

// Pixels as a picture holds them, or as RGBA bytes.
using Buffer = std::variant<std::vector<Color32>, std::vector<uint8_t>>;

class Releaser {
public:
    void push(Buffer&& pixels) {
        {
            std::lock_guard lock(mutex_);
            if (!started_) {
                started_ = true;
                // Never joined: the releaser lives as long as the process, so
                // textures destroyed during its exit still find it.
                std::thread([this] { run(); }).detach();
            }
            pending_.push_back(std::move(pixels));
        }
        wake_.notify_one();
    }
    void drain() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return pending_.empty() && !busy_; });
    }
    size_t released() {
        std::lock_guard lock(mutex_);
        return released_;
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !pending_.empty(); });
            Buffer pixels = std::move(pending_.front());
            pending_.pop_front();
            busy_ = true;
            lock.unlock();
            pixels = Buffer{};  // the free itself
            lock.lock();
            busy_ = false;
            ++released_;
            if (pending_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Buffer> pending_;
    bool started_ = false;
    bool busy_ = false;
    size_t released_ = 0;
};

Releaser& releaser() {
    static Releaser* r = new Releaser;  // see push()
    return *r;
}

template <typename Element>
void releaseBuffer(std::vector<Element>&& pixels) noexcept {
    std::vector<Element> taken = std::move(pixels);
    pixels.clear();
    if (taken.capacity() * sizeof(Element) < kOffThreadBytes) return;  // freed here, at once
    try {
        releaser().push(Buffer(std::move(taken)));
    } catch (...) {
        // No worker to be had: freed here after all.
    }
}

}  // namespace

void release(std::vector<Color32>&& pixels) noexcept { releaseBuffer(std::move(pixels)); }
void release(std::vector<uint8_t>&& bytes) noexcept { releaseBuffer(std::move(bytes)); }

void drain() { releaser().drain(); }

size_t releasedOffThread() { return releaser().released(); }

}  // namespace engine::PixelRelease
