#pragma once
// Runs one piece of work over the rows of a picture in horizontal bands, on
// the calling thread and a few workers of its own at once. Bands are handed
// out one at a time, so a thread that finishes early takes the next.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class BandedExecutor {
public:
    // `threads`: how many run the bands, the caller included (at least 1).
    explicit BandedExecutor(int threads);
    ~BandedExecutor();
    BandedExecutor(const BandedExecutor&) = delete;
    BandedExecutor& operator=(const BandedExecutor&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }

    // Calls work(first, end, lane) for bands of at most `bandRows` rows that
    // together cover rows [first, end) once; `lane` (0 for the caller, below
    // threads()) tells which thread runs it, for per-thread scratch. Returns
    // when every band is done: the wall milliseconds the caller spent waiting
    // for the workers after its last band.
    using Work = std::function<void(int first, int end, int lane)>;
    double run(int first, int end, int bandRows, const Work& work);

private:
    void workerLoop(int lane);
    // Takes bands until none is left.
    void takeBands(int lane);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    bool stopping_ = false;
    unsigned generation_ = 0;  // one more for every run
    // Workers that took up a run and are not done with it. The caller waits
    // only for those: a worker not yet woken (on a busy machine) takes no
    // band, and the caller draws its share.
    int busy_ = 0;
    // The run in progress (read under the mutex or while it lasts).
    const Work* work_ = nullptr;
    int first_ = 0, end_ = 0, bandRows_ = 1, bands_ = 0;
    std::atomic<int> nextBand_{0};
};

}  // namespace engine
