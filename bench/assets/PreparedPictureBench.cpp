// Loading the lobby's twelve chapter pictures once workers have decoded them:
// the catalogue takes each prepared picture after a check of the file's stamp
// (bytesCompared:0), against the same loads with the read and comparison of
// the file's bytes the loader made before (bytesCompared:1), in the same run.
// The pictures are let go of outside the timed part: only the loads count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/FileStamp.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/image/PixelRelease.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

std::vector<std::string> chapterPictures(const engine::AssetCatalogue& catalogue) {
    std::vector<std::string> out;
    const auto folder = catalogue.root() / "AutoBundles" / "Pictures" / "Chapter";
    std::error_code ec;
    for (const auto& level : std::filesystem::directory_iterator(folder, ec))
        for (const auto& file : std::filesystem::directory_iterator(level.path(), ec))
            if (file.path().extension() == ".png")
                out.push_back("Assets/AutoBundles/Pictures/Chapter/" + level.path().filename().string() + "/" +
                              file.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

void BM_PreparedChapterPicturesLoad(benchmark::State& state) {
    const bool compareBytes = state.range(0) == 1;
    engine::AssetCatalogue catalogue(engine::AssetCatalogue::defaultRoot());
    engine::registerSpriteLoaders(catalogue);
    const std::vector<std::string> addresses = chapterPictures(catalogue);
    if (addresses.empty()) {
        state.SkipWithError("no chapter pictures under the asset root");
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& a : addresses) files.push_back(*catalogue.fileForAddress(a));
    engine::PicturePrefetch& prefetch = engine::PicturePrefetch::global();
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const engine::PicturePrefetch::Claim claim = prefetch.prefetch(files);
        prefetch.finish();
        // The worker's copies of the bytes, as the loader compared them with before.
        std::vector<std::vector<uint8_t>> kept;
        if (compareBytes)
            for (const auto& f : files) kept.push_back(*engine::readWholeFile(f));
        std::vector<engine::AsyncHandle<engine::Texture2D>> handles;
        state.ResumeTiming();
        for (size_t i = 0; i < addresses.size(); ++i) {
            if (compareBytes) {
                const auto now = engine::readWholeFile(files[i]);
                bytes += now->size();
                benchmark::DoNotOptimize(*now == kept[i]);
            }
            auto handle = catalogue.loadAsset<engine::Texture2D>(addresses[i]);
            benchmark::DoNotOptimize(handle.waitForCompletion());
            handles.push_back(std::move(handle));
        }
        state.PauseTiming();
        for (auto& handle : handles) handle.release();
        engine::PixelRelease::drain();
        prefetch.forget(claim);
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(addresses.size());
    state.counters["MB_read_per_load"] = static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PreparedChapterPicturesLoad)->Arg(0)->Arg(1)->ArgName("bytesCompared")->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
