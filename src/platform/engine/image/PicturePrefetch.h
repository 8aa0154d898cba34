#pragma once
// Pictures decoded ahead on a worker thread, for PNG files the program will
// load soon (the boot queues the first scene's pictures while it waits). A
// load of such a file takes the picture decoded from the same bytes instead
// of decoding them again, waiting for a decode that is under way; a file the
// worker has not reached yet is dropped from the queue and decoded by the
// caller as usual. Results are used once.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace engine {

class Texture2D;

class PicturePrefetch {
public:
    static PicturePrefetch& global();
    PicturePrefetch() = default;
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Queues files for decoding (files already queued or decoded are skipped).
    void prefetch(const std::vector<std::filesystem::path>& files);
    // The picture decoded from exactly `bytes` of `file`, or null (none
    // queued, not reached yet, another content, or not a picture).
    std::shared_ptr<Texture2D> take(const std::filesystem::path& file, std::span<const uint8_t> bytes);
    // Waits until every queued file is decoded.
    void finish();
    // Waits for the worker and forgets everything.
    void clear();
    // Files queued or decoded and not taken yet (tests).
    size_t held() const;

private:
    struct Entry {
        enum class State { Queued, Decoding, Done } state = State::Queued;
        std::vector<uint8_t> bytes;
        std::shared_ptr<Texture2D> picture;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::filesystem::path, Entry> entries_;
    std::deque<std::filesystem::path> queue_;
    std::thread worker_;
    bool working_ = false;
};

}  // namespace engine
