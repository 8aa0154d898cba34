/*
 * Decodes picture files on background threads and hands each finished picture to a caller once. A
 * request puts an entry into a map keyed by path and the path into a queue; a worker pops the
 * path, reads and decodes it without the lock, then stores the result in the entry, which take()
 * moves out. The map, the queue and the counters are shared under one mutex. One condition
 * variable wakes the workers and the other wakes callers waiting for a result. An entry goes when
 * it is taken, when its last claim is dropped or when everything is cleared.
 */
#include "engine/image/PicturePrefetch.h"

#include <algorithm>

#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"

namespace engine {

namespace {

unsigned defaultWorkers() {
    // Leave the main thread and the renderer a core each; decoding more pictures
    // at once than this gains little against the memory they hold.
    const unsigned cores = std::thread::hardware_concurrency();
    // Eight cores give 6, clamped to 4 workers; one or two cores give 1. An unknown core count is
    // reported as 0 and also gives 1.
    return std::clamp(cores > 2 ? cores - 2 : 1u, 1u, 4u);
}

}  // namespace

PicturePrefetch& PicturePrefetch::global() {
    static PicturePrefetch prefetch;
    return prefetch;
}

PicturePrefetch::PicturePrefetch(unsigned workers) : workerLimit_(workers ? workers : defaultWorkers()) {}

// Paths still queued are discarded, but a decode under way runs to its end before join() returns.
// The flag is set under the mutex so that a worker cannot miss it between testing its condition
// and going to sleep.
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

// The caller must hold mutex_. A path that already has an entry keeps its state and decode number,
// and `added` is left untouched, so one flag can gather the result over a whole list. The returned
// reference stays valid while other entries are inserted, since map nodes do not move.
PicturePrefetch::Entry& PicturePrefetch::enqueue(const std::filesystem::path& file, bool& added) {
    auto [it, fresh] = entries_.try_emplace(file);
    if (fresh) {
        it->second.decode = ++decodes_;
        queue_.push_back(file);
        added = true;
    }
    return it->second;
}

PicturePrefetch::Claim PicturePrefetch::prefetch(const std::vector<std::filesystem::path>& files) {
    Claim claim;
    {
        std::lock_guard lock(mutex_);
        bool added = false;
        for (const auto& file : files) {
            // A path listed twice gets two claims and two records in the returned Claim, so
            // forgetting that Claim gives back exactly as many as were taken.
            Entry& e = enqueue(file, added);
            ++e.claims;
            e.awaitingClaim = false;
            claim.decodes.emplace_back(file, e.decode);
        }
        if (!added) return claim;
        startWorkers();
    }
    queued_.notify_all();
    return claim;
}

void PicturePrefetch::queue(const std::vector<std::filesystem::path>& files) {
    {
        std::lock_guard lock(mutex_);
        bool added = false;
        for (const auto& file : files) {
            Entry& e = enqueue(file, added);
            // An entry that already has a claim needs no such mark: its claims decide how long it
            // lives.
            if (e.claims == 0) e.awaitingClaim = true;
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
        // Copied, because the queue element is popped next and the path is still needed while the
        // lock is released.
        const std::filesystem::path file = queue_.front();
        queue_.pop_front();
        auto it = entries_.find(file);
        if (it == entries_.end() || it->second.state != Entry::State::Queued) continue;
        // Marked before unlocking, so that take() waits for this decode and dropClaim() leaves the
        // entry in place for it.
        it->second.state = Entry::State::Decoding;
        ++busy_;
        lock.unlock();
        // The stamps before and after the read must agree, or the file
        // changed while it was read.
        const int64_t readNs = FileStamp::nowNs();
        const std::optional<FileStamp> before = FileStamp::of(file);
        std::optional<std::vector<uint8_t>> bytes = readWholeFile(file);
        const std::optional<FileStamp> after = FileStamp::of(file);
        std::shared_ptr<Texture2D> picture;
        // Two missing stamps compare equal, so `before` must be tested on its own. A failed check
        // leaves the picture null, and the entry still becomes Done, so that waiting callers are
        // released.
        if (bytes && !bytes->empty() && before && before == after) {
            try {
                picture = std::make_shared<Texture2D>(PngCodec::decodeForDrawing(*bytes));
            } catch (const std::exception&) {
                picture.reset();  // the ordinary load decodes again and reports it
            }
        }
        lock.lock();
        --busy_;
        // Looked up afresh because other threads could change the map while the lock was released.
        // Claims may have been dropped meanwhile, in which case the result is discarded here.
        it = entries_.find(file);
        if (it != entries_.end()) {
            if (it->second.claims <= 0 && !it->second.awaitingClaim) {
                entries_.erase(it);
            } else {
                Entry& e = it->second;
                e.picture = std::move(picture);
                if (e.picture) {
                    e.stamp = *before;
                    // Where the stamp is not settled relative to the time of the read, the file's
                    // bytes are kept as well, for take() to compare with the file's contents.
                    e.compareBytes = !before->settled(readNs);
                    if (e.compareBytes) e.bytes = std::move(*bytes);
                }
                e.state = Entry::State::Done;
            }
        }
        changed_.notify_all();
    }
}

// Null tells the caller to load the file itself. An entry found Done or Decoding is used up by the
// call even if its picture then proves stale, so a later prefetch of that path starts a new
// decode.
std::shared_ptr<Texture2D> PicturePrefetch::take(const std::filesystem::path& file) {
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
    // The wait also ends when the entry has disappeared, for example because its last claim was
    // forgotten during the decode, so it has to be found again.
    it = entries_.find(file);
    if (it == entries_.end()) return nullptr;
    // Moved out of the map so that the file checks below run without the lock and do not hold up
    // workers or other callers.
    Entry entry = std::move(it->second);
    entries_.erase(it);
    lock.unlock();
    if (!entry.picture) return nullptr;
    // The file may have changed or been replaced since the worker read it.
    if (FileStamp::of(file) != entry.stamp) return nullptr;
    if (entry.compareBytes && readWholeFile(file) != entry.bytes) return nullptr;
    lock.lock();
    ++served_;
    return std::move(entry.picture);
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

// The caller must hold mutex_, and `it` may be invalid afterwards. With two claims the first drop
// leaves 1 and keeps the entry; the second reaches 0 and removes it, along with its place in the
// queue if no worker has begun.
void PicturePrefetch::dropClaim(std::map<std::filesystem::path, Entry>::iterator it) {
    if (--it->second.claims > 0) return;
    if (it->second.state == Entry::State::Decoding) return;  // dropped once its decode ends
    if (it->second.state == Entry::State::Queued) std::erase(queue_, it->first);
    entries_.erase(it);
}

void PicturePrefetch::forget(const Claim& claim) {
    std::lock_guard lock(mutex_);
    // The numbers must match: if decode 3 was taken and the file was prefetched again as decode 7,
    // forgetting the claim on 3 leaves 7 alone.
    for (const auto& [file, decode] : claim.decodes)
        if (auto it = entries_.find(file); it != entries_.end() && it->second.decode == decode) dropClaim(it);
}

void PicturePrefetch::forget(const std::vector<std::filesystem::path>& files) {
    std::lock_guard lock(mutex_);
    for (const auto& file : files)
        if (auto it = entries_.find(file); it != entries_.end()) dropClaim(it);
}

void PicturePrefetch::finish() {
    std::unique_lock lock(mutex_);
    // Both conditions are needed, since the queue is already empty while the last popped file is
    // still being decoded.
    changed_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
}

void PicturePrefetch::clear() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    // Entries are erased only after running decodes have stored their results, and the wait
    // releases the mutex so that they can.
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
