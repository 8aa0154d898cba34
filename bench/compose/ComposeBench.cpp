// The dress picture: a 1064 x 1064 chapter picture with five placed items
// (scaled, two rotated) composed on raw RGBA rows, copy of the chapter
// picture included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "gameplay/screens/CreateTexHelperMerge.h"

namespace {

// Returns w * h * 4 bytes of RGBA in tightly packed rows. The seed shifts red and green so that
// pictures differ; soft chooses between the faded item shape and full opacity.
std::vector<uint8_t> pattern(int32_t w, int32_t h, uint8_t seed, bool soft) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(x + seed), p[1] = static_cast<uint8_t>(y * 3 + seed), p[2] = static_cast<uint8_t>(x ^ y);
            // Items: opaque body, soft edge, transparent corners.
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(h) - 0.5f;
            // Distance from the centre in units of the picture's own width and height, so a
            // non-square picture gets an ellipse: at 420 x 560, r = 0.4 lies 168 pixels out
            // sideways and 224 up or down.
            const float r = std::sqrt(dx * dx + dy * dy);
            // The ramp runs from 255 at r = 0.4 down to 0 at r = 0.5; r = 0.45 gives 0.05 * 2550,
            // about 127.
            p[3] = soft ? static_cast<uint8_t>(r < 0.4f ? 255 : r < 0.5f ? (0.5f - r) * 2550 : 0) : 255;
        }
    return px;
}

constexpr int32_t Size = 1064;
constexpr int32_t ItemW = 420, ItemH = 560;
// Radians, read by item index together with Scales, itemX and itemY. The three benchmarks below
// share these tables, so a change here moves the items in all of them alike.
const float Angles[5] = {0, 0.3f, 0, -0.5f, 0};
const float Scales[5] = {1.0f, 0.9f, 1.2f, 1.1f, 0.8f};
// Item centres relative to the middle of the picture, y up: x runs -250, -130, -10, 110, 230 and y
// runs 200, 110, 20, -70, -160.
float itemX(int i) { return -250.0f + 120.0f * static_cast<float>(i); }
float itemY(int i) { return 200.0f - 90.0f * static_cast<float>(i); }

void BM_ComposeDressPicture(benchmark::State& state) {
    const std::vector<uint8_t> chapter = pattern(Size, Size, 3, false);
    std::vector<uint8_t> target(chapter.size());
    struct Item {
        std::vector<uint8_t> pixels;
        int32_t w, h;
        PlacedPicture placed;
    };
    std::vector<Item> items;
    for (int i = 0; i < 5; ++i) {
        Item it{pattern(ItemW, ItemH, static_cast<uint8_t>(40 * i), true), ItemW, ItemH, {}};
        // Centred on the item's own origin, (-210, -280) to (210, 280), so that scale and rotation
        // act about its middle before tx and ty move it.
        it.placed.rect = {-ItemW / 2.0f, -ItemH / 2.0f, static_cast<float>(ItemW), static_cast<float>(ItemH)};
        // A rotation matrix times a uniform scale. Item 1, with angle 0.3 and scale 0.9, gets m00
        // = m11 = 0.860, m01 = -0.266 and m10 = 0.266.
        it.placed.m00 = std::cos(Angles[i]) * Scales[i], it.placed.m01 = -std::sin(Angles[i]) * Scales[i];
        it.placed.m10 = std::sin(Angles[i]) * Scales[i], it.placed.m11 = std::cos(Angles[i]) * Scales[i];
        it.placed.tx = itemX(i), it.placed.ty = itemY(i);
        items.push_back(std::move(it));
    }
    // As many units wide and high as the target has pixels, with the origin in the middle (532 is
    // half of 1064), so one unit is one pixel.
    const WorldRect frame{-532, -532, 1064, 1064};
    int64_t written = 0;
    for (auto _ : state) {
        // Merging writes into target, so each iteration starts from a clean chapter picture;
        // otherwise the soft edges would be blended over the previous result again and again.
        std::memcpy(target.data(), chapter.data(), chapter.size());
        for (const Item& it : items)
            written += MergePlacedPicture({target.data(), Size, Size}, frame, it.placed, {it.pixels.data(), it.w, it.h});
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    // The sum covers the whole run, so it is divided by the iterations; the max keeps the divisor
    // from being zero.
    state.counters["pixels_drawn_per_compose"] =
        static_cast<double>(written) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ComposeDressPicture)->Unit(benchmark::kMillisecond);

// The whole picture as the game makes it from files: the PNGs decoded, the
// items drawn, the result encoded as PNG (what the ImageMagick run below does).
void BM_ComposeDressPictureFromPngToPng(benchmark::State& state) {
    // The input PNGs are encoded once, ahead of the loop, so their encoding is not part of the
    // measured time.
    const std::vector<uint8_t> chapterPng = [] {
        engine::Texture2D t(Size, Size);
        std::vector<uint8_t> px = pattern(Size, Size, 3, false);
        std::vector<engine::Color32> c(px.size() / 4);
        // Copies raw bytes, which relies on Color32 being four bytes in the order r, g, b, a.
        std::memcpy(c.data(), px.data(), px.size());
        t.setPixels32(std::move(c));
        return engine::PngCodec::encode(t);
    }();
    std::vector<std::vector<uint8_t>> itemPngs;
    for (int i = 0; i < 5; ++i) {
        engine::Texture2D t(ItemW, ItemH);
        std::vector<uint8_t> px = pattern(ItemW, ItemH, static_cast<uint8_t>(40 * i), true);
        std::vector<engine::Color32> c(px.size() / 4);
        std::memcpy(c.data(), px.data(), px.size());
        t.setPixels32(std::move(c));
        itemPngs.push_back(engine::PngCodec::encode(t));
    }
    const WorldRect frame{-532, -532, 1064, 1064};
    size_t bytes = 0;
    for (auto _ : state) {
        engine::Texture2D target = engine::PngCodec::decode(chapterPng);
        std::vector<engine::Color32> pixels = target.getPixels32();
        for (int i = 0; i < 5; ++i) {
            const engine::Texture2D item = engine::PngCodec::decode(itemPngs[static_cast<size_t>(i)]);
            PlacedPicture placed;
            placed.rect = {-ItemW / 2.0f, -ItemH / 2.0f, static_cast<float>(ItemW), static_cast<float>(ItemH)};
            placed.m00 = std::cos(Angles[i]) * Scales[i], placed.m01 = -std::sin(Angles[i]) * Scales[i];
            placed.m10 = std::sin(Angles[i]) * Scales[i], placed.m11 = std::cos(Angles[i]) * Scales[i];
            placed.tx = itemX(i), placed.ty = itemY(i);
            MergePlacedPicture({reinterpret_cast<uint8_t*>(pixels.data()), Size, Size}, frame, placed,
                               {reinterpret_cast<const uint8_t*>(item.getPixels32().data()), ItemW, ItemH});
        }
        target.setPixels32(std::move(pixels));
        // Adding up the sizes gives the png_bytes average and also keeps the encoded result in
        // use.
        bytes += engine::PngCodec::encode(target).size();
        benchmark::ClobberMemory();
    }
    state.counters["png_bytes"] = static_cast<double>(bytes) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ComposeDressPictureFromPngToPng)->Unit(benchmark::kMillisecond);

// The figure to beat: the same composite (the 1064 x 1064 picture, five
// items scaled and two rotated, bilinear, alpha over) done by ImageMagick,
// one convert run per iteration, reading and writing PNG files as the game
// reads the chapter picture and writes the kept one.
constexpr const char* ImageMagick = "/usr/bin/convert-im6.q16";

// bottomUp must hold exactly w * h * 4 bytes: the copy takes its length from the source, while the
// destination is sized from w and h.
void writePng(const std::filesystem::path& file, const std::vector<uint8_t>& bottomUp, int32_t w, int32_t h) {
    engine::Texture2D texture(w, h);
    std::vector<engine::Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::memcpy(pixels.data(), bottomUp.data(), bottomUp.size());
    texture.setPixels32(std::move(pixels));
    const std::vector<uint8_t> png = engine::PngCodec::encode(texture);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
}

void BM_ComposeDressPictureImageMagick(benchmark::State& state) {
    if (access(ImageMagick, X_OK) != 0) {
        state.SkipWithError("ImageMagick is not installed (/usr/bin/convert-im6.q16): "
                            "bash scripts/setup.sh --bench-tools installs it; no reference figure");
        return;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora_bench_compose_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The same sizes and seeds as in the benchmarks above, so the reference run composes the same
    // pictures.
    writePng(dir / "chapter.png", pattern(Size, Size, 3, false), Size, Size);
    // convert: each item distorted by scale and rotation about its centre,
    // moved to its place (y down in ImageMagick), then all flattened onto the picture.
    std::string command = std::string(ImageMagick) + " " + (dir / "chapter.png").string() +
                          " -virtual-pixel transparent -filter Triangle";
    for (int i = 0; i < 5; ++i) {
        const std::string item = (dir / ("item" + std::to_string(i) + ".png")).string();
        writePng(item, pattern(ItemW, ItemH, static_cast<uint8_t>(40 * i), true), ItemW, ItemH);
        char srt[160];
        // SRT takes the centre, scale, angle in degrees and new position. The angle changes sign
        // and y is subtracted because y points down here: item 1 becomes "210,280 0.900 -17.189
        // 402.00,422.00", from -130 + 532 and 532 - 110.
        std::snprintf(srt, sizeof srt, "%d,%d %.3f %.3f %.2f,%.2f", ItemW / 2, ItemH / 2, Scales[i],
                      -Angles[i] * 180.0 / 3.14159265358979, itemX(i) + Size / 2.0, Size / 2.0 - itemY(i));
        // The plus form of distort keeps the item's offset on the canvas, which flatten needs to
        // put it in place. The escaped parentheses keep the operation to this one item.
        command += " \\( " + item + " +distort SRT \"" + std::string(srt) + "\" \\)";
    }
    const std::string out = (dir / "composed.png").string();
    command += " -background none -layers flatten " + out + " 2>&1";
    for (auto _ : state) {
        // A failed run leaves the loop by break, not by return, so the folder is still removed
        // below.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("ImageMagick failed: " + command).c_str());
            break;
        }
    }
    std::error_code size_error;
    // With an error code file_size does not throw; a missing file yields a huge value rather than
    // 0, so the error is tested as well, after the call has set it.
    if (std::filesystem::file_size(out, size_error) == 0 || size_error)
        state.SkipWithError("ImageMagick wrote no picture");
    else
        state.SetLabel("ImageMagick convert, the figure to beat");
    std::filesystem::remove_all(dir);
}
// The work happens in a child process, which this process's CPU time does not include, so wall
// time is what counts.
BENCHMARK(BM_ComposeDressPictureImageMagick)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
