// The cost a player's tap pays: reading a resource (from the store's copy in
// memory, after a look at the file's identity) and spending it (one committed
// whole-file write with the store's validations and backup rotation), on a
// save of a played game: all keys, a full album of 7 x 4 pictures and a
// finished sign-in calendar. And the save's part of a fresh start: Prepare in
// an empty folder and the manager's first-start defaults, with the files
// written, fsyncs and commits it takes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "album/AllAlbumData.h"
#include "core/UtilsPlugin.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/savefile/PosixFileLayer.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"

namespace {

AllAlbumData playedAlbum() {
    AllAlbumData album;
    album.Init(7, 4, 2);
    for (size_t a = 0; a < album.albumDataList->size(); ++a) {
        auto& entry = (*album.albumDataList)[a];
        entry.showIndex = 0;
        for (size_t s = 0; s < entry.picturePathList->size(); ++s) {
            (*entry.picturePathList)[s] = "CreatePicture/" + std::to_string(a) + "_" + std::to_string(s) + ".PNG";
            (*entry.sizeList)[s] = SerializeVector2Int{1064, 1064};
            (*entry.pictureMd5)[s] = "0123456789abcdef0123456789abcdef";
        }
    }
    return album;
}

class PlayedSave {
public:
    PlayedSave()
        : path_(std::filesystem::temp_directory_path() / ("velmora_bench_userdata_" + std::to_string(::getpid()))),
          setting_(LocalSaveStore::DataDirSetting, path_.string()) {
        std::filesystem::remove_all(path_);
        engine::Log::setConsoleEnabled(false);
        LocalSaveStore::ResetState();
        if (!LocalSaveStore::Prepare()) throw std::runtime_error("cannot prepare the bench save");
        auto file = engine::AssetCatalogue::global().fileForAddress(GlobalSetting::Address);
        if (!file) throw std::runtime_error("GlobalSetting asset not found");
        global_ = engine::readRecord<GlobalSetting>(engine::readJsonFile(*file), GlobalSetting::Address);
        UserDataManger::SetGlobalSettingSource([this] { return global_.get(); });

        world_ = std::make_unique<engine::World>();
        manager_ = engine::GameObject::create("DontDestroyManager")->addComponent<UserDataManger>();
        using Key = UserDataManger::Key;
        manager_->SetKey<std::vector<uint8_t>>(Key::AllAlbumData, UtilsPlugin::SerializeObject(playedAlbum()));
        manager_->SetKey<std::vector<int32_t>>(Key::DailySign_SignDay, {0, 1, 2, 3, 4, 5, 6});
        manager_->SetKey<int32_t>(Key::DailySign_LastClaimDay, 20261218);
        manager_->SetKey<int32_t>(Key::CurLevel, 11);
        manager_->SetKey<std::string>(Key::GiftInstallIdentity, "9c1d7a3e5b2f48d6a0e4c8b1f7d3a5e9");
        manager_->SpendItemForEconomy(ItemType::IQ, 30);
        // Enough surplus that every spend below succeeds and writes.
        manager_->AddAdvertisementReward(ItemType::Strength, 1000000000);
    }
    ~PlayedSave() {
        world_.reset();
        UserDataManger::SetGlobalSettingSource({});
        LocalSaveStore::ResetState();
        std::filesystem::remove_all(path_);
    }
    UserDataManger& manager() { return *manager_; }
    uintmax_t fileSize() const { return std::filesystem::file_size(LocalSaveStore::MainPath()); }

private:
    std::filesystem::path path_;
    engine::ScopedSetting setting_;
    std::shared_ptr<GlobalSetting> global_;
    std::unique_ptr<engine::World> world_;
    UserDataManger* manager_ = nullptr;
};

// The real file system, counting files written, fsyncs and commits (renames
// onto the main file).
class CountingFileLayer : public engine::PosixFileLayer {
public:
    int writes = 0, syncs = 0, commits = 0;

    std::unique_ptr<engine::WritableFile> openForWrite(const std::string& path) override {
        ++writes;
        return std::make_unique<File>(*this, PosixFileLayer::openForWrite(path));
    }
    void syncDirectory(const std::string& dir) override {
        ++syncs;
        PosixFileLayer::syncDirectory(dir);
    }
    void rename(const std::string& from, const std::string& to) override {
        if (engine::fileNameOf(to) == LocalSaveStore::MainFileName) ++commits;
        PosixFileLayer::rename(from, to);
    }

private:
    class File : public engine::WritableFile {
    public:
        File(CountingFileLayer& fs, std::unique_ptr<engine::WritableFile> real) : fs_(fs), real_(std::move(real)) {}
        void write(engine::ByteView data) override { real_->write(data); }
        void sync() override {
            ++fs_.syncs;
            real_->sync();
        }
        void close() override { real_->close(); }

    private:
        CountingFileLayer& fs_;
        std::unique_ptr<engine::WritableFile> real_;
    };
};

// A first start's save work: Prepare creates the save in an empty folder,
// then the manager is attached as GameStart does it and writes the defaults.
void BM_FreshStartSave(benchmark::State& state) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmora_bench_fresh_" + std::to_string(::getpid()));
    engine::ScopedSetting setting(LocalSaveStore::DataDirSetting, path.string());
    engine::Log::setConsoleEnabled(false);
    auto file = engine::AssetCatalogue::global().fileForAddress(GlobalSetting::Address);
    if (!file) {
        state.SkipWithError("GlobalSetting asset not found");
        return;
    }
    auto global = engine::readRecord<GlobalSetting>(engine::readJsonFile(*file), GlobalSetting::Address);
    UserDataManger::SetGlobalSettingSource([&] { return global.get(); });
    CountingFileLayer counting;
    engine::ScopedFileLayer use(counting);
    std::unique_ptr<engine::World> world;
    int starts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();
        LocalSaveStore::ResetState();
        std::filesystem::remove_all(path);
        state.ResumeTiming();
        if (!LocalSaveStore::Prepare()) state.SkipWithError("Prepare failed");
        world = std::make_unique<engine::World>();
        engine::GameObject::create("DontDestroyManager")->addComponent<UserDataManger>();
        ++starts;
    }
    world.reset();
    UserDataManger::SetGlobalSettingSource({});
    LocalSaveStore::ResetState();
    std::filesystem::remove_all(path);
    if (starts > 0) {
        state.counters["file_writes"] = static_cast<double>(counting.writes) / starts;
        state.counters["fsyncs"] = static_cast<double>(counting.syncs) / starts;
        state.counters["commits"] = static_cast<double>(counting.commits) / starts;
    }
}
BENCHMARK(BM_FreshStartSave)->Unit(benchmark::kMillisecond);

void BM_GetItem(benchmark::State& state) {
    PlayedSave save;
    for (auto _ : state) benchmark::DoNotOptimize(save.manager().GetItem(ItemType::IQ));
    state.counters["save_bytes"] = static_cast<double>(save.fileSize());
}
BENCHMARK(BM_GetItem)->Unit(benchmark::kMicrosecond);

void BM_SpendItemForEconomy(benchmark::State& state) {
    PlayedSave save;
    for (auto _ : state)
        if (!save.manager().SpendItemForEconomy(ItemType::Strength, 20)) state.SkipWithError("spend refused");
    state.counters["save_bytes"] = static_cast<double>(save.fileSize());
}
BENCHMARK(BM_SpendItemForEconomy)->Unit(benchmark::kMillisecond);

}  // namespace
