// The picture byte cache: a first load (read, MD5, PNG decode, resize to the
// chapter size) against a cached load of the same path.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/TextureCustomLoadByteItem.h"
#include "core/UtilsPlugin.h"
#include "engine/image/PngCodec.h"

namespace {

// Owns one PNG on disk for the length of a benchmark: the constructor draws, encodes and writes
// it, the destructor deletes it.
struct PictureFile {
    std::filesystem::path path;
    std::string md5;

    explicit PictureFile(int size) {
        engine::Texture2D t(size, size);
        // The casts keep the low eight bits, so the gradients repeat every 256 pixels: x = 300
        // gives red 44.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                t.setPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), static_cast<uint8_t>(x ^ y), 255});
        const auto png = engine::PngCodec::encode(t);
        path = std::filesystem::temp_directory_path() / ("velmora-bench-bytecache-" + std::to_string(size) + ".PNG");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
        // Taken over the encoded bytes just written, not over the pixels, so it matches the file
        // that Load is pointed at.
        md5 = UtilsPlugin::GetMD5Hash(png);
    }
    ~PictureFile() { std::filesystem::remove(path); }
};

void BM_FirstLoad(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    PictureFile file(size);
    TextureCustomLoadByteItem::Init({1064, 1064});
    for (auto _ : state) {
        // A new item per iteration, where BM_CachedLoad keeps one for its whole loop.
        TextureCustomLoadByteItem item;
        TexturePtr tex;
        if (!item.Load(file.path.string(), tex, file.md5)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(tex);
    }
}
BENCHMARK(BM_FirstLoad)->Arg(1064)->Arg(512)->Unit(benchmark::kMillisecond);

void BM_CachedLoad(benchmark::State& state) {
    PictureFile file(1064);
    TextureCustomLoadByteItem::Init({1064, 1064});
    TextureCustomLoadByteItem item;
    TexturePtr tex;
    // This untimed load does the reading and decoding; the loop then repeats the same path and
    // hash on the same item.
    item.Load(file.path.string(), tex, file.md5);
    for (auto _ : state) {
        TexturePtr again;
        benchmark::DoNotOptimize(item.Load(file.path.string(), again, file.md5));
    }
}
BENCHMARK(BM_CachedLoad);

}  // namespace
