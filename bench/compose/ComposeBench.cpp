// The dress picture: a 1064 x 1064 chapter picture with five placed items
// (scaled, two rotated) composed on raw RGBA rows, copy of the chapter
// picture included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "gameplay/screens/CreateTexHelperMerge.h"

namespace {

std::vector<uint8_t> pattern(int32_t w, int32_t h, uint8_t seed, bool soft) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x + seed), p[1] = static_cast<uint8_t>(y * 3 + seed), p[2] = static_cast<uint8_t>(x ^ y);
            // Items: opaque body, soft edge, transparent corners.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            p[3] = soft ? static_cast<uint8_t>(r < 0.4f ? 255 : r < 0.5f ? (0.5f - r) * 2550 : 0) : 255;
        }
    return px;
}

void BM_ComposeDressPicture(benchmark::State& state) {
    constexpr int32_t Size = 1064;
    const std::vector<uint8_t> chapter = pattern(Size, Size, 3, false);
    std::vector<uint8_t> target(chapter.size());
    struct Item {
        std::vector<uint8_t> pixels;
        int32_t w, h;
        PlacedPicture placed;
    };
    std::vector<Item> items;
    const float angles[5] = {0, 0.3f, 0, -0.5f, 0};
    const float scales[5] = {1.0f, 0.9f, 1.2f, 1.1f, 0.8f};
    for (int i = 0; i < 5; ++i) {
        Item it{pattern(420, 560, static_cast<uint8_t>(40 * i), true), 420, 560, {}};
        it.placed.rect = {-210, -280, 420, 560};
        it.placed.m00 = std::cos(angles[i]) * scales[i], it.placed.m01 = -std::sin(angles[i]) * scales[i];
        it.placed.m10 = std::sin(angles[i]) * scales[i], it.placed.m11 = std::cos(angles[i]) * scales[i];
        it.placed.tx = -250.0f + 120.0f * static_cast<float>(i), it.placed.ty = 200.0f - 90.0f * static_cast<float>(i);
        items.push_back(std::move(it));
    }
    const WorldRect frame{-532, -532, 1064, 1064};
    int64_t written = 0;
    for (auto _ : state) {
        std::memcpy(target.data(), chapter.data(), chapter.size());
        for (const Item& it : items)
            written += MergePlacedPicture({target.data(), Size, Size}, frame, it.placed, {it.pixels.data(), it.w, it.h});
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels_drawn_per_compose"] =
        static_cast<double>(written) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ComposeDressPicture)->Unit(benchmark::kMillisecond);

}  // namespace
