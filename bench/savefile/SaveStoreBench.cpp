// One committed write of a 20-key save (encrypt, temp file, three
// validations, backup rotation, fsyncs) and one Prepare of an existing save.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"

namespace {

class BenchFolder {
public:
    BenchFolder()
        : path_(std::filesystem::temp_directory_path() / ("velmora_bench_save_" + std::to_string(::getpid()))),
          setting_(LocalSaveStore::DataDirSetting, path_.string()) {
        std::filesystem::remove_all(path_);
        engine::Log::setConsoleEnabled(false);
        LocalSaveStore::ResetState();
        if (!LocalSaveStore::Prepare()) throw std::runtime_error("cannot prepare the bench save");
        engine::SaveDocument doc = engine::SaveFile::readDocument(LocalSaveStore::Settings());
        const char* ints[] = {"CurLevel", "DailySign_FirstDay", "DailySign_LastClaimDay", "Lobby_AddStrengthFinishTime",
                              "Lobby_AddIQFinishTime", "BGMVolume", "SoundVolume", "MainCharacterVolume", "Strength", "IQ",
                              "0RecoverTimeStamp", "1RecoverTimeStamp", "0AdditionKey", "1AdditionKey"};
        int i = 0;
        for (const char* k : ints) doc.save<int32_t>(k, 1000 + i++);
        doc.save<std::vector<uint8_t>>("AllAlbumData", std::vector<uint8_t>(2048, 0x5a));
        doc.save<std::vector<int32_t>>("DailySign_SignDay", {0, 1, 2, 3});
        doc.save<std::string>("GiftInstallIdentity", "0123456789abcdef0123456789abcdef");
        doc.save<int32_t>("Extra1", 1);
        doc.save<int32_t>("Extra2", 2);
        engine::SaveFile::write(doc, LocalSaveStore::Settings());  // 21 keys with the version
    }
    ~BenchFolder() {
        LocalSaveStore::ResetState();
        std::filesystem::remove_all(path_);
    }

private:
    std::filesystem::path path_;
    engine::ScopedSetting setting_;
};

void BM_CommitOneKeyOf20(benchmark::State& state) {
    BenchFolder folder;
    int32_t v = 0;
    for (auto _ : state) engine::SaveFile::save<int32_t>("CurLevel", ++v, LocalSaveStore::Settings());
}
BENCHMARK(BM_CommitOneKeyOf20)->Unit(benchmark::kMillisecond);

void BM_PrepareExistingSave(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        LocalSaveStore::ResetState();
        if (!LocalSaveStore::Prepare()) state.SkipWithError("Prepare failed");
    }
}
BENCHMARK(BM_PrepareExistingSave)->Unit(benchmark::kMicrosecond);

void BM_LoadOneKey(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveFile::load<int32_t>("Strength", 0, LocalSaveStore::Settings()));
}
BENCHMARK(BM_LoadOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace
