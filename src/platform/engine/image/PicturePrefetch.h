#pragma once
// Pictures decoded ahead on worker threads, for PNG files the program will
// load soon (the boot queues the first scene's pictures while it waits, a
// scene load queues its own before it is read). A load of such a file takes
// the picture decoded from the same bytes instead of decoding them again,
// waiting for a decode that is under way; a file no worker has reached yet is
// dropped from the queue and decoded by the caller as usual. Results are used
// once; forget() drops those nobody took.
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
    // `workers` threads decode side by side (0: a share of the machine's cores).
    explicit PicturePrefetch(unsigned workers = 0);
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // Queues files for decoding (files already queued or decoded are skipped).
    void prefetch(const std::vector<std::filesystem::path>& files);
    // The picture decoded from exactly `bytes` of `file`, or null (none
    // queued, not reached yet, another content, or not a picture).
    std::shared_ptr<Texture2D> take(const std::filesystem::path& file, std::span<const uint8_t> bytes);
    // How many of `files` are still queued or being decoded.
    size_t unfinished(const std::vector<std::filesystem::path>& files) const;
    // Waits until none of `files` is queued or being decoded.
    void waitFor(const std::vector<std::filesystem::path>& files);
    // Drops what was queued or decoded for `files` and not taken.
    void forget(const std::vector<std::filesystem::path>& files);
    // Waits until every queued file is decoded.
    void finish();
    // Waits for the workers and forgets everything.
    void clear();
    // Files queued or decoded and not taken yet, and pictures handed out by
    // take() so far (tests).
    size_t held() const;
    size_t served() const;
    unsigned workerCount() const { return static_cast<unsigned>(workers_.size()); }

private:
    struct Entry {
        enum class State { Queued, Decoding, Done } state = State::Queued;
        std::vector<uint8_t> bytes;
        std::shared_ptr<Texture2D> picture;
        bool forgotten = false;  // dropped once its decode ends
    };
    void work();
    void startWorkers();

    const unsigned workerLimit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;  // an entry finished, or a worker went idle
    std::condition_variable queued_;   // work for the workers, or stop
    std::map<std::filesystem::path, Entry> entries_;
    std::deque<std::filesystem::path> queue_;
    std::vector<std::thread> workers_;
    unsigned busy_ = 0;
    size_t served_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
