#include "engine/image/PicturePrefetch.h"

#include <fstream>
#include <iterator>

#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"

namespace engine {

PicturePrefetch& PicturePrefetch::global() {
    static PicturePrefetch prefetch;
    return prefetch;
}

PicturePrefetch::~PicturePrefetch() { clear(); }

void PicturePrefetch::prefetch(const std::vector<std::filesystem::path>& files) {
    std::unique_lock lock(mutex_);
    for (const auto& file : files) {
        if (entries_.count(file)) continue;
        entries_[file];
        queue_.push_back(file);
    }
    if (queue_.empty() || working_) return;
    if (worker_.joinable()) worker_.join();  // finished its last queue
    working_ = true;
    worker_ = std::thread([this] { work(); });
}

void PicturePrefetch::work() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
        const std::filesystem::path file = queue_.front();
        queue_.pop_front();
        auto it = entries_.find(file);
        if (it == entries_.end()) continue;
        it->second.state = Entry::State::Decoding;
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
            picture.reset();  // the real load reports it
        }
        lock.lock();
        it = entries_.find(file);
        if (it != entries_.end()) {
            it->second.bytes = std::move(bytes);
            it->second.picture = std::move(picture);
            it->second.state = Entry::State::Done;
        }
        changed_.notify_all();
    }
    working_ = false;
    changed_.notify_all();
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
    return picture;
}

void PicturePrefetch::finish() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !working_; });
}

void PicturePrefetch::clear() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    changed_.wait(lock, [&] { return !working_; });
    entries_.clear();
    lock.unlock();
    if (worker_.joinable()) worker_.join();
}

size_t PicturePrefetch::held() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

}  // namespace engine
