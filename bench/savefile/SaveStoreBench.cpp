// One committed write of a 20-key save (read, encrypt, temp file, two
// validations, backup rotation by a link, fsyncs), measured next to the bare
// durable write of the same bytes in the same folder (temporary file, fsync,
// rename, folder fsync), which is the figure a commit is held against: alone,
// and interleaved in one benchmark that reports both medians and their ratio
// (the machine's load hits both alike). The same with links refused (the
// backup is a copy). One Prepare of an existing save, a fresh start's
// Prepare in an empty folder, and a read of one key, from the library (a
// decrypt of the file) and from the store (in memory).
// Run with --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// for medians.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/savefile/FileError.h"
#include "engine/savefile/PosixFileLayer.h"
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

// The real file system on a platform that refuses hard links.
class NoLinkFileLayer : public engine::PosixFileLayer {
public:
    void link(const std::string& existing, const std::string&) override {
        throw engine::FileLinkUnsupportedError("cannot link " + existing + ": not supported here");
    }
};

void BM_CommitOneKeyOf20WithoutLinks(benchmark::State& state) {
    NoLinkFileLayer noLinks;
    engine::ScopedFileLayer use(noLinks);
    BenchFolder folder;
    int32_t v = 0;
    for (auto _ : state) engine::SaveFile::save<int32_t>("CurLevel", ++v, LocalSaveStore::Settings());
}
BENCHMARK(BM_CommitOneKeyOf20WithoutLinks)->Unit(benchmark::kMillisecond);

// The durable write pattern with nothing around it: `content` written to a
// temporary file that is synced, renamed onto its target, and the folder
// synced. False when a step failed.
bool rawDurableWrite(const std::filesystem::path& folder, const std::vector<char>& content) {
    const std::string tmp = (folder / "raw.tmp").string();
    const std::string target = (folder / "raw").string();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(tmp.c_str(), target.c_str()) != 0)
        return false;
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dfd >= 0 && ::fsync(dfd) == 0;
    if (dfd >= 0) ::close(dfd);
    return synced;
}

// The same number of bytes as the encrypted save.
void BM_RawDurableWriteSameFolder(benchmark::State& state) {
    BenchFolder folder;
    const auto bytes = std::filesystem::file_size(LocalSaveStore::MainPath());
    const std::vector<char> content(bytes, 'x');
    for (auto _ : state) {
        if (!rawDurableWrite(folder.path(), content)) {
            state.SkipWithError("raw write failed");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RawDurableWriteSameFolder)->Unit(benchmark::kMillisecond);

double medianOf(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One commit and one raw durable write of the same size, alternating, each
// timed on its own: "commit_ms" and "raw_ms" are the medians over the run,
// "ratio" the commit's median over the raw write's (the target is at most 2).
void BM_CommitAgainstRawDurableWrite(benchmark::State& state) {
    BenchFolder folder;
    const std::vector<char> content(std::filesystem::file_size(LocalSaveStore::MainPath()), 'x');
    std::vector<double> commits, raws;
    int32_t v = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::SaveFile::save<int32_t>("CurLevel", ++v, LocalSaveStore::Settings());
        const auto t1 = Clock::now();
        if (!rawDurableWrite(folder.path(), content)) {
            state.SkipWithError("raw write failed");
            break;
        }
        const auto t2 = Clock::now();
        commits.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        raws.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double commit = medianOf(commits), raw = medianOf(raws);
    state.counters["commit_ms"] = commit;
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = raw > 0 ? commit / raw : 0;
}
BENCHMARK(BM_CommitAgainstRawDurableWrite)->Unit(benchmark::kMillisecond);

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

// Through the library: the file is read and decrypted at every call.
void BM_LoadOneKey(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::SaveFile::load<int32_t>("Strength", 0, LocalSaveStore::Settings()));
}
BENCHMARK(BM_LoadOneKey)->Unit(benchmark::kMicrosecond);

// Through the store, as the game reads: the committed content in memory,
// after a look at the file's identity.
void BM_ReadOneKeyFromStore(benchmark::State& state) {
    BenchFolder folder;
    for (auto _ : state) benchmark::DoNotOptimize(LocalSaveStore::Document().load<int32_t>("Strength"));
}
BENCHMARK(BM_ReadOneKeyFromStore)->Unit(benchmark::kMicrosecond);

}  // namespace
