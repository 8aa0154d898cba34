// Storing and reading back a full album record (7 albums x 4 slots), as the
// album does after every change and on first use.
#include <benchmark/benchmark.h>

#include "album/AllAlbumData.h"
#include "core/UtilsPlugin.h"
#include "engine/serialization/NrbfReader.h"

namespace {

// Builds the same record for the four benchmarks below. The write benchmark times serializing
// alone; the two read ones serialize once before their loop and time only the decoding. The round
// trip does both in each pass, so its cost can be set against the other figures.
AllAlbumData fullAlbums() {
    AllAlbumData d;
    // The list does not exist until emplace() makes it, and the push_back through -> below needs
    // it to; the three lists of each album are the same.
    d.albumDataList.emplace();
    for (int a = 0; a < 7; ++a) {
        AllAlbumData::AlbumData album;
        album.showIndex = 1;
        album.picturePathList.emplace();
        album.sizeList.emplace();
        album.pictureMd5.emplace();
        for (int s = 0; s < 4; ++s) {
            // Slots 0 and 1 get a path, a size and an MD5; slots 2 and 3 get "-1", the default
            // size and a null. So 14 of the 28 slots are filled, and the stream holds both strings
            // and nulls.
            const bool filled = s < 2;
            album.picturePathList->push_back(filled ? "CreatePicture/" + std::to_string(a) + "_" + std::to_string(s) + ".PNG"
                                                    : std::string("-1"));
            album.sizeList->push_back(filled ? SerializeVector2Int(1064, 1064) : SerializeVector2Int());
            album.pictureMd5->push_back(filled ? std::optional<std::string>("0123456789abcdef0123456789abcdef")
                                               : std::nullopt);
        }
        d.albumDataList->push_back(album);
    }
    return d;
}

void BM_SerializeAlbum7x4(benchmark::State& state) {
    const AllAlbumData data = fullAlbums();
    size_t bytes = 0;
    for (auto _ : state) {
        auto out = UtilsPlugin::SerializeObject(data);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeAlbum7x4);

void BM_DeserializeAlbum7x4(benchmark::State& state) {
    const auto bytes = UtilsPlugin::SerializeObject(fullAlbums());
    for (auto _ : state) {
        AllAlbumData back = UtilsPlugin::DeserializeObject<AllAlbumData>(bytes);
        benchmark::DoNotOptimize(back.albumDataList->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DeserializeAlbum7x4);

// The reader alone, without the album mapping.
void BM_ReadGraphAlbum7x4(benchmark::State& state) {
    const auto bytes = UtilsPlugin::SerializeObject(fullAlbums());
    for (auto _ : state) {
        engine::NrbfGraph g = engine::NrbfReader::read(bytes);
        benchmark::DoNotOptimize(g.size());
    }
}
BENCHMARK(BM_ReadGraphAlbum7x4);

void BM_RoundTripAlbum7x4(benchmark::State& state) {
    const AllAlbumData data = fullAlbums();
    for (auto _ : state) {
        // The serialized bytes are a temporary that lives until the end of this statement, long
        // enough for the whole read.
        AllAlbumData back = UtilsPlugin::DeserializeObject<AllAlbumData>(UtilsPlugin::SerializeObject(data));
        benchmark::DoNotOptimize(back.albumDataList->data());
    }
}
BENCHMARK(BM_RoundTripAlbum7x4);

}  // namespace
