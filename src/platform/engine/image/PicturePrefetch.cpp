#include "engine/image/PicturePrefetch.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"

namespace engine {

namespace {

unsigned defaultWorkers() {
    // Leave the main thread and the renderer a core each; decoding more pictures
    // at once than this gains little against the memory they hold.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 4u);
}

}  // namespace

PicturePrefetch& PicturePrefetch::global() {
    static PicturePrefetch prefetch;
    return prefetch;
}

PicturePrefetch::PicturePrefetch(unsigned workers) : workerLimit_(workers ? workers : defaultWorkers()) {}

PicturePrefetch::~PicturePrefetch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    queued_.notify_all();
    for (auto& w : workers_) w.join();
}

void PicturePrefetch::startWorkers() {
    // Threads start with the first work, so that a program that never
    // prefetches never runs them.
    while (workers_.size() < workerLimit_) workers_.emplace_back([this] { work(); });
}

void PicturePrefetch::prefetch(const std::vector<std::filesystem::path>& files) {
    {
        std::lock_guard lock(mutex_);
        bool added = false;
        for (const auto& file : files) {
            auto [it, fresh] = entries_.try_emplace(file);
            if (!fresh) {
                it->second.forgotten = false;  // wanted again before its decode ended
                continue;
            }
            queue_.push_back(file);
            added = true;
        }
        if (!added) return;
        startWorkers();
    }
    queued_.notify_all();
}

void PicturePrefetch::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const std::filesystem::path file = queue_.front();
        queue_.pop_front();
        auto it = entries_.find(file);
        if (it == entries_.end() || it->second.state != Entry::State::Queued) continue;
        it->second.state = Entry::State::Decoding;
        ++busy_;
        lock.unlock();
        std::vector<uint8_t> bytes;
        std::shared_ptr<Texture2D> picture;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        try {
            if (!bytes.empty()) picture = std::make_shared<Texture2D>(PngCodec::decode(bytes));
        } catch (const std::exception&) {
            picture.reset();  // the ordinary load decodes again and reports it
        }
        lock.lock();
        --busy_;
        it = entries_.find(file);
        if (it != entries_.end()) {
            if (it->second.forgotten) {
                entries_.erase(it);
            } else {
                it->second.bytes = std::move(bytes);
                it->second.picture = std::move(picture);
                it->second.state = Entry::State::Done;
            }
        }
        changed_.notify_all();
    }
}

std::shared_ptr<Texture2D> PicturePrefetch::take(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::unique_lock lock(mutex_);
    auto it = entries_.find(file);
    if (it == entries_.end()) return nullptr;
    if (it->second.state == Entry::State::Queued) {
        // Waiting behind the rest of the queue would be slower than decoding now.
        std::erase(queue_, file);
        entries_.erase(it);
        return nullptr;
    }
    changed_.wait(lock, [&] {
        auto e = entries_.find(file);
        return e == entries_.end() || e->second.state == Entry::State::Done;
    });
    it = entries_.find(file);
    if (it == entries_.end()) return nullptr;
    std::shared_ptr<Texture2D> picture;
    // The file may have changed since the worker read it.
    if (it->second.bytes.size() == bytes.size() && std::equal(bytes.begin(), bytes.end(), it->second.bytes.begin()))
        picture = std::move(it->second.picture);
    entries_.erase(it);
    if (picture) ++served_;
    return picture;
}

size_t PicturePrefetch::unfinished(const std::vector<std::filesystem::path>& files) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& file : files)
        if (auto it = entries_.find(file); it != entries_.end() && it->second.state != Entry::State::Done) ++n;
    return n;
}

void PicturePrefetch::waitFor(const std::vector<std::filesystem::path>& files) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        return std::none_of(files.begin(), files.end(), [&](const std::filesystem::path& file) {
            auto it = entries_.find(file);
            return it != entries_.end() && it->second.state != Entry::State::Done;
        });
    });
}

void PicturePrefetch::forget(const std::vector<std::filesystem::path>& files) {
    std::lock_guard lock(mutex_);
    for (const auto& file : files) {
        auto it = entries_.find(file);
        if (it == entries_.end()) continue;
        if (it->second.state == Entry::State::Decoding) {
            it->second.forgotten = true;
            continue;
        }
        if (it->second.state == Entry::State::Queued) std::erase(queue_, file);
        entries_.erase(it);
    }
}

void PicturePrefetch::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
}

void PicturePrefetch::clear() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    changed_.wait(lock, [&] { return busy_ == 0; });
    entries_.clear();
}

size_t PicturePrefetch::served() const {
    std::lock_guard lock(mutex_);
    return served_;
}

size_t PicturePrefetch::held() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace engine
