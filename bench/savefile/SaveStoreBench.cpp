// One committed write of a 20-key save (encrypt, temp file, three
// validations, backup rotation, fsyncs), measured next to the bare durable
// write of the same bytes in the same folder (temporary file, fsync, rename,
// folder fsync), which is the figure a commit is held against; one Prepare
// of an existing save, and a fresh start's Prepare in an empty folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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
    const std::filesystem::path& path() const { return path_; }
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

// The durable write pattern with nothing around it: the same number of bytes
// as the encrypted save, written to a temporary file that is synced, renamed
// onto its target, and the folder synced.
void BM_RawDurableWriteSameFolder(benchmark::State& state) {
    BenchFolder folder;
    const auto bytes = std::filesystem::file_size(LocalSaveStore::MainPath());
    const std::vector<char> content(bytes, 'x');
    const std::string tmp = (folder.path() / "raw.tmp").string();
    const std::string target = (folder.path() / "raw").string();
    const std::string dir = folder.path().string();
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(tmp.c_str(), target.c_str()) != 0) {
            state.SkipWithError("raw write failed");
            break;
        }
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0 || ::fsync(dfd) != 0) state.SkipWithError("folder sync failed");
        if (dfd >= 0) ::close(dfd);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RawDurableWriteSameFolder)->Unit(benchmark::kMillisecond);

// A first start: Prepare in an empty folder creates the save in one commit.
void BM_PrepareFreshFolder(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        LocalSaveStore::ResetState();
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(e.path());
        state.ResumeTiming();
        if (!LocalSaveStore::Prepare()) state.SkipWithError("Prepare failed");
    }
}
BENCHMARK(BM_PrepareFreshFolder)->Unit(benchmark::kMillisecond);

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
