// Frame timers and the main-thread queue under load.
#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

#include "core/FrameTimerManager.h"
#include "core/MainThreadExecuteManager.h"
#include "engine/core/World.h"

namespace {

// N one-shot timers set in one frame and all fired in the next (records come
// from the pool after the first round).
void BM_SetAndFireOneShots(benchmark::State& state) {
    engine::World world;
    FrameTimerManager* timers = FrameTimerManager::Instance();
    const int n = static_cast<int>(state.range(0));
    long fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) timers->SetTimer([&fired] { ++fired; }, 0, 1, 0);
        world.runFrame(0.02);
    }
    if (fired != static_cast<long>(n) * state.iterations()) state.SkipWithError("not every timer fired");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
    state.counters["pooled"] = timers->dataPool->Count();
}
BENCHMARK(BM_SetAndFireOneShots)->Arg(1000)->Arg(10000);

// A frame over N pending repeating timers that are not yet due.
void BM_FrameOverPendingTimers(benchmark::State& state) {
    engine::World world;
    FrameTimerManager* timers = FrameTimerManager::Instance();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) timers->SetTimer([] {}, 1e6f, 0, 1);
    for (auto _ : state) world.runFrame(0.001);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}
BENCHMARK(BM_FrameOverPendingTimers)->Arg(10000);

// Actions queued from 8 threads, then drained in one frame.
void BM_QueueFromEightThreadsAndDrain(benchmark::State& state) {
    engine::World world;
    MainThreadExecuteManager::Init();
    constexpr int Threads = 8;
    const int perThread = static_cast<int>(state.range(0));
    long ran = 0;
    for (auto _ : state) {
        std::vector<std::thread> producers;
        for (int t = 0; t < Threads; ++t)
            producers.emplace_back([&] {
                for (int i = 0; i < perThread; ++i) MainThreadExecuteManager::ExecuteInMainThread([&ran] { ++ran; });
            });
        for (auto& p : producers) p.join();
        world.runFrame(0.02);
    }
    if (ran != static_cast<long>(Threads) * perThread * state.iterations()) state.SkipWithError("actions lost");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * Threads * perThread);
}
BENCHMARK(BM_QueueFromEightThreadsAndDrain)->Arg(1000);

}  // namespace
