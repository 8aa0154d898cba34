#pragma once
// Pictures decoded ahead on worker threads, for PNG files the program will
// load soon (the boot queues the first scene's pictures while it waits, a
// scene load queues its own before it is read). A load of such a file takes
// the picture decoded from it instead of reading and decoding it again,
// waiting for a decode that is under way, as long as the file is still the
// one the worker read (its FileStamp, taken before and after the read; where
// the stamp cannot tell, the bytes are compared); a file no worker has reached
// yet is dropped from the queue and decoded by the caller as usual. Results
// are used once.
//
// Every prefetch() is a claim on its files, held by its caller until it
// forgets it; what no claim holds any more and nobody took is dropped. A
// claim covers the decode it found or started: once that picture is taken, a
// later prefetch of the same file is another decode with claims of its own,
// which the old claim's forget leaves alone.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/FileStamp.h"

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

    // One claim on decodes of files, for forget().
    struct Claim {
        std::vector<std::pair<std::filesystem::path, uint64_t>> decodes;
    };
    // Queues files for decoding (files already queued or decoded are claimed
    // again, not decoded twice).
    Claim prefetch(const std::vector<std::filesystem::path>& files);
    // Queues files without a claim: they wait for the first claim (whose
    // forget then drops them) or take (the boot's read-ahead, which the first
    // scene's own preparation takes over).
    void queue(const std::vector<std::filesystem::path>& files);
    // The picture decoded from `file` as it is now, or null (none queued, not
    // reached yet, the file changed or was replaced since, or not a picture).
    std::shared_ptr<Texture2D> take(const std::filesystem::path& file);
    // How many of `files` are still queued or being decoded.
    size_t unfinished(const std::vector<std::filesystem::path>& files) const;
    // Waits until none of `files` is queued or being decoded.
    void waitFor(const std::vector<std::filesystem::path>& files);
    // Drops the claim; what no claim holds any more and was not taken is dropped.
    void forget(const Claim& claim);
    // Drops one claim on the current decode of each of `files`.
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
        uint64_t decode = 0;  // which decode of the file: claims name it
        int claims = 0;       // not yet forgotten; at none the entry goes once its decode ends
        bool awaitingClaim = false;  // queue(): kept until claimed or taken
        std::shared_ptr<Texture2D> picture;
        FileStamp stamp;
        // Kept only where the stamp cannot tell a rewrite in the read's clock tick.
        std::vector<uint8_t> bytes;
        bool compareBytes = false;
    };
    void work();
    void startWorkers();
    Entry& enqueue(const std::filesystem::path& file, bool& added);
    void dropClaim(std::map<std::filesystem::path, Entry>::iterator it);

    const unsigned workerLimit_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;  // an entry finished, or a worker went idle
    std::condition_variable queued_;   // work for the workers, or stop
    std::map<std::filesystem::path, Entry> entries_;
    std::deque<std::filesystem::path> queue_;
    std::vector<std::thread> workers_;
    unsigned busy_ = 0;
    size_t served_ = 0;
    uint64_t decodes_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
