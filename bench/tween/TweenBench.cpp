// Cost of the tween pass: many running float tweens, endless twinkle
// sequences, and typed text on a long Chinese line.
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Every benchmark here sets up its endless tweens first and then times only update(), stepped by
// this fixed sixtieth of a second. The animation therefore moves on by the same amount in each
// pass, however long the pass takes.
constexpr float kFrame = 1.0f / 60.0f;

void BM_FloatTweensPerFrame(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    TweenManager m;
    // Sized once and never grown, because the tweens keep raw pointers to its elements.
    std::vector<float> values(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float* v = &values[i];
        // Durations run from 0.5 to 0.599 s, so the tweens do not all turn round in the same
        // frame; tween 250 takes 0.55 s.
        m.toFloat([v] { return *v; }, [v](float x) { *v = x; }, 1, 0.5f + 0.001f * static_cast<float>(i % 100))
            .setLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) {
        m.update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_FloatTweensPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

void BM_TwinkleSequencesPerFrame(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    TweenManager m;
    std::vector<Color> colours(count, Color{1, 1, 1, 0});
    for (size_t i = 0; i < count; ++i) {
        Color* c = &colours[i];
        auto get = [c] { return *c; };
        auto set = [c](Color x) { *c = x; };
        // Fades last 0.1 to 0.991 s and the first one is delayed by 0 to 0.495 s, which spreads
        // the sequences out: number 50 has 0.55 s fades and a 0.25 s delay.
        const float d = 0.1f + 0.009f * static_cast<float>(i % 100);
        m.sequence()
            .append(m.toAlpha(get, set, 1, d).setDelay(0.005f * static_cast<float>(i % 100)))
            .append(m.toAlpha(get, set, 0, d))
            .setLoops(-1);
    }
    for (auto _ : state) {
        m.update(kFrame, kFrame);
        benchmark::DoNotOptimize(colours.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_TwinkleSequencesPerFrame)->Arg(100)->Arg(1000);

void BM_TypedTextLongLine(benchmark::State& state) {
    std::string line;
    // Each copy has 13 visible characters and a pair of colour tags, 260 visible characters in
    // all.
    for (int i = 0; i < 20; ++i) line += "<color=#ff6600>欢迎</color>来到这座美丽的小岛上，";
    TweenManager m;
    std::string shown;
    m.toText([&] { return shown; }, [&](std::string s) { shown = std::move(s); }, line, 10)
        .setEase(Ease::Linear)
        .setLoops(-1);
    for (auto _ : state) {
        m.update(kFrame, kFrame);
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_TypedTextLongLine);

}  // namespace
