/*
 * Splits a range of rows into bands and shares them between the calling thread and a fixed set of
 * workers. run publishes a job under the mutex and raises generation_; the lanes then claim bands
 * from an atomic counter until none are left. Calls to run must not overlap, as there is room for
 * one job.
 */
#include "engine/render/BandedExecutor.h"

#include <algorithm>
#include <chrono>

namespace engine {

BandedExecutor::BandedExecutor(int threads) {
    // Lane 0 is the thread that calls run, so 4 threads means 3 workers, and 1 or less means none.
    for (int lane = 1; lane < std::max(1, threads); ++lane) workers_.emplace_back([this, lane] { workerLoop(lane); });
}

BandedExecutor::~BandedExecutor() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void BandedExecutor::takeBands(int lane) {
    for (int band = nextBand_.fetch_add(1); band < bands_; band = nextBand_.fetch_add(1)) {
        const int first = first_ + band * bandRows_;
        (*work_)(first, std::min(end_, first + bandRows_), lane);
    }
}

void BandedExecutor::workerLoop(int lane) {
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            // Raised under the lock that showed the new generation, so run cannot replace the job
            // while this worker is reading it.
            ++busy_;
        }
        takeBands(lane);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

double BandedExecutor::run(int first, int end, int bandRows, const Work& work) {
    if (end <= first) return 0;
    bandRows = std::max(1, bandRows);
    // Rounds up: 100 rows in bands of 32 make (100 + 31) / 32 = 4 bands, the last with 4 rows.
    const int bands = (end - first + bandRows - 1) / bandRows;
    if (workers_.empty() || bands == 1) {
        for (int y = first; y < end; y += bandRows) work(y, std::min(end, y + bandRows), 0);
        return 0;
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // A worker that woke late for the last run may still be looking for a band of it.
        done_.wait(lock, [&] { return busy_ == 0; });
        work_ = &work;
        first_ = first;
        end_ = end;
        bandRows_ = bandRows;
        bands_ = bands;
        nextBand_.store(0);
        ++generation_;
    }
    wake_.notify_all();
    takeBands(0);
    const auto waitStart = std::chrono::steady_clock::now();
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // By now all bands are claimed, so busy_ at 0 means they are also finished.
        done_.wait(lock, [&] { return busy_ == 0; });
        work_ = nullptr;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - waitStart).count();
}

}  // namespace engine
