/*
 * Turns album cover paths into decoded textures on one background thread and hands each decode out
 * at most once. CoversOfSave gathers the showing slots, Queue filters them and passes jobs to the
 * Reader, whose worker stores its results by path, and Take removes a result and returns it only
 * if MD5, size and the file's stamp still agree. One mutex guards the state both threads share;
 * the worker reads and decodes with it released. A cover that cannot be read or checked yields no
 * picture instead of an error, so the caller must be ready to decode it itself.
 */
#include "album/screens/AlbumCoverReadAhead.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "album/AlbumPicturePath.h"
#include "album/data/AllAlbumDataHelper.h"
#include "core/CustomLoadByteItem.h"
#include "core/UtilsPlugin.h"
#include "engine/base/FileStamp.h"
#include "engine/base/Log.h"
#include "engine/core/FrameStats.h"
#include "engine/image/PngCodec.h"

namespace AlbumCoverReadAhead {

namespace {

// Carries all the worker needs. The full path and the size are worked out on the calling thread in
// Queue, so the worker does not touch TextureCustomLoadByteItem's static size.
struct Job {
    Cover cover;
    std::string file;
    engine::Vector2Int size;
    uint64_t generation = 0;
};

struct Result {
    std::string md5;
    engine::Vector2Int size;
    engine::FileStamp stamp;
    bool compareBytes = false;  // see engine::FileStamp::settled
    // Filled only when compareBytes is set; otherwise the file's bytes are dropped after decoding
    // to save memory.
    engine::Bytes bytes;
    TexturePtr picture;
};

// The same picture as TextureCustomLoadByteItem makes from the bytes.
TexturePtr decodeAtSize(const engine::Bytes& bytes, engine::Vector2Int size) {
    // A size with a side of zero or less, such as 512 by 0, asks for no particular size, so the
    // picture is decoded without a target.
    if (size.x <= 0 || size.y <= 0) return std::make_shared<engine::Texture2D>(engine::PngCodec::decode(bytes));
    return std::make_shared<engine::Texture2D>(engine::PngCodec::decodeToSize(bytes, size.x, size.y));
}

class Reader {
public:
    void queue(std::vector<Job> jobs) {
        {
            std::lock_guard lock(mutex_);
            const auto same = [](const Job& a, const Job& b) {
                return a.cover.path == b.cover.path && a.cover.md5 == b.cover.md5 && a.size == b.size;
            };
            const auto wanted = [&](const std::string& path, const std::string& md5, engine::Vector2Int size) {
                return std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
                    return j.cover.path == path && j.cover.md5 == md5 && j.size == size;
                });
            };
            // What is read already, or being read, for the same covers stays.
            std::erase_if(results_, [&](const auto& r) { return !wanted(r.first, r.second.md5, r.second.size); });
            std::erase_if(pending_, [&](const Job& p) { return !wanted(p.cover.path, p.cover.md5, p.size); });
            if (!busyPath_.empty() && !wanted(busyPath_, busy_.cover.md5, busy_.size)) busyGeneration_ = 0;
            for (Job& job : jobs) {
                if (results_.contains(job.cover.path) || (!busyPath_.empty() && busyGeneration_ != 0 && same(busy_, job)) ||
                    std::any_of(pending_.begin(), pending_.end(), [&](const Job& p) { return same(p, job); }))
                    continue;
                job.generation = generation_;
                pending_.push_back(std::move(job));
            }
            if (!started_ && !pending_.empty()) {
                started_ = true;
                // Lives as long as the process (never joined), like the state it reads.
                std::thread([this] { run(); }).detach();
            }
        }
        // One notification is enough, since run() is the only waiter on wake_. It comes after the
        // lock is released, so the worker can take the mutex at once.
        wake_.notify_one();
    }
    // Gives up the result for the path whether or not it fits: it leaves the map before the
    // checks, so a mismatch or a changed file drops it and a second call finds nothing.
    TexturePtr take(const std::string& path, const std::string& md5, engine::Vector2Int size) {
        Result result;
        {
            std::unique_lock lock(mutex_);
            // Not started yet: decoding here is no slower than waiting for it.
            std::erase_if(pending_, [&](const Job& job) { return job.cover.path == path; });
            if (busyPath_ == path) {
                // Under way: the rest of it is less than a decode here. The
                // wait is the frame's time too.
                const auto start = std::chrono::steady_clock::now();
                idle_.wait(lock, [&] { return busyPath_ != path; });
                engine::FrameStats::global().addWaited(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            auto it = results_.find(path);
            if (it == results_.end()) return nullptr;
            result = std::move(it->second);
            results_.erase(it);
        }
        // From here the result is local and the lock is released, so checking the file on disk
        // does not hold up the worker.
        if (result.md5 != md5 || result.size != size || !result.picture) return nullptr;
        const std::string file = CustomLoadByteFiles::FullPath(path);
        // A file that has vanished has no stamp, which also counts as different.
        if (engine::FileStamp::of(file) != result.stamp) return nullptr;
        if (result.compareBytes && engine::readWholeFile(file) != result.bytes) return nullptr;
        // Locked again only for the counter, which served() reads under the same mutex.
        std::lock_guard lock(mutex_);
        ++served_;
        return result.picture;
    }
    // A decode under way cannot be stopped. It carries the older generation number, so run() finds
    // it unequal to the raised one and throws its result away.
    void clear() {
        std::lock_guard lock(mutex_);
        ++generation_;
        pending_.clear();
        results_.clear();
    }
    void finish() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return pending_.empty() && busyPath_.empty(); });
    }
    size_t held() {
        std::lock_guard lock(mutex_);
        return results_.size();
    }
    size_t served() {
        std::lock_guard lock(mutex_);
        return served_;
    }

private:
    // Holds the lock except while read() works. busyPath_ is set before unlocking and cleared
    // after relocking, so the other methods see a job either pending, busy or finished, never in
    // between.
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !pending_.empty(); });
            Job job = std::move(pending_.front());
            pending_.pop_front();
            busyPath_ = job.cover.path;
            busyGeneration_ = job.generation;
            busy_ = job;
            lock.unlock();
            std::optional<Result> result = read(job);
            lock.lock();
            if (result && busyGeneration_ == generation_) results_[job.cover.path] = std::move(*result);
            busyPath_.clear();
            idle_.notify_all();
        }
    }
    // Runs without the lock and so must not touch members, hence static. Each failure gives
    // nullopt, and run() then stores nothing.
    static std::optional<Result> read(const Job& job) {
        // Taken before the stamp and the bytes, so that settled() is judged against a moment no
        // later than the read.
        const int64_t readNs = engine::FileStamp::nowNs();
        const auto before = engine::FileStamp::of(job.file);
        auto bytes = engine::readWholeFile(job.file);
        // The stamp is taken on both sides of the read: a file written to meanwhile shows two
        // different stamps and is rejected, as is an empty or missing one.
        if (!before || !bytes || bytes->empty() || engine::FileStamp::of(job.file) != before) return std::nullopt;
        Result result;
        try {
            if (!job.cover.md5.empty() && UtilsPlugin::GetMD5Hash(*bytes) != job.cover.md5) return std::nullopt;
            result.picture = decodeAtSize(*bytes, job.size);
        } catch (const std::exception&) {
            return std::nullopt;  // the loader meets the fault again and handles it
        }
        result.md5 = job.cover.md5;
        result.size = job.size;
        result.stamp = *before;
        // A stamp not yet settled at read time is not relied on alone, so the bytes are kept and
        // take() compares them with the file again.
        result.compareBytes = !before->settled(readNs);
        if (result.compareBytes) result.bytes = std::move(*bytes);
        return result;
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;  // a decode ended
    std::deque<Job> pending_;
    std::map<std::string, Result> results_;
    // Empty means the worker is idle. This works as a marker because Queue never lets an empty
    // path through.
    std::string busyPath_;
    Job busy_;
    uint64_t busyGeneration_ = 0;  // of the decode under way
    uint64_t generation_ = 0;
    size_t served_ = 0;
    bool started_ = false;
};

// Created on first use and deliberately never deleted: the detached worker may still be waiting on
// its mutex while the process shuts down.
Reader& reader() {
    static Reader* r = new Reader;  // see queue()
    return *r;
}

}  // namespace

// Gives nullopt when the index is negative or past the list, or the slot has no path. Markers such
// as "0" do come back as a cover; Queue filters them out.
std::optional<Cover> CoverOf(const AllAlbumData::AlbumData& album) {
    if (album.showIndex == -1 || album.showIndex < 0) return std::nullopt;
    const size_t slot = static_cast<size_t>(album.showIndex);
    Cover cover;
    if (!album.picturePathList || slot >= album.picturePathList->size() || !(*album.picturePathList)[slot])
        return std::nullopt;
    cover.path = *(*album.picturePathList)[slot];
    // The MD5 list may be shorter than the path list or have gaps; the MD5 then stays empty and
    // the content is not checked.
    if (album.pictureMd5 && slot < album.pictureMd5->size() && (*album.pictureMd5)[slot])
        cover.md5 = *(*album.pictureMd5)[slot];
    return cover;
}

// Loads the album model if needed, so it belongs on the main thread. A failed load is logged and
// gives an empty list.
std::vector<Cover> CoversOfSave() {
    std::vector<Cover> covers;
    try {
        AllAlbumData& data = AllAlbumDataHelper::GetData();
        if (!data.albumDataList) return covers;
        for (const auto& album : *data.albumDataList)
            if (auto cover = CoverOf(album)) covers.push_back(std::move(*cover));
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("AlbumCoverReadAhead: ") + e.what());
    }
    return covers;
}

void Queue(const std::vector<Cover>& covers) {
    std::vector<Job> jobs;
    for (const Cover& cover : covers) {
        // Only paths the loader would follow (never a marker or a path outside the pictures).
        if (cover.path.empty() || cover.path == "0" || cover.path == "-1" || !AlbumPicturePath::Resolve(cover.path))
            continue;
        // The last 0 is only a filler: Reader::queue sets the generation when it accepts the job.
        jobs.push_back({cover, CustomLoadByteFiles::FullPath(cover.path), TextureCustomLoadByteItem::size, 0});
    }
    reader().queue(std::move(jobs));
}

// Asks with the size in force now. If it has changed since Queue, the result does not fit and the
// loader decodes the picture anew.
TexturePtr Take(const std::string& path, const std::string& md5) {
    return reader().take(path, md5, TextureCustomLoadByteItem::size);
}

void Clear() { reader().clear(); }
void Finish() { reader().finish(); }
size_t Held() { return reader().held(); }
size_t Served() { return reader().served(); }

}  // namespace AlbumCoverReadAhead
