#pragma once
// A UserDataManger attached to "DontDestroyManager" in a headless world, over
// a save store in a fresh data folder, with the wall clock frozen at T and the
// authored GlobalSetting as the run's configuration. restart() is a new
// process over the same folder.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/base/WallClock.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"
#include "support/TempFolder.h"
#include "persistence/UserDataManger.h"

inline std::shared_ptr<GlobalSetting> loadAuthoredGlobalSetting() {
    auto file = engine::AssetCatalogue::global().fileForAddress(GlobalSetting::Address);
    if (!file) throw std::runtime_error("GlobalSetting asset not found");
    return engine::readRecord<GlobalSetting>(engine::readJsonFile(*file, GlobalSetting::Address),
                                             GlobalSetting::Address);
}

class UserDataTest : public ::testing::Test {
protected:
    // 2026-12-18 09:00:00 UTC.
    static constexpr int32_t T = 1797584400;

    UserDataTest() : dataDir_(LocalSaveStore::DataDirSetting, dir.path().string()), clock_(int64_t{T} * 1000) {
        LocalSaveStore::ResetState();
        UserDataManger::SetGlobalSettingSource([this] { return global.get(); });
    }
    ~UserDataTest() override {
        world_.reset();
        UserDataManger::SetGlobalSettingSource({});
        LocalSaveStore::ResetState();
    }

    // A new process: a fresh world, store state and configuration, then the
    // manager attached as GameStart does it.
    UserDataManger& start() {
        world_.reset();
        LocalSaveStore::ResetState();
        if (!LocalSaveStore::Prepare()) throw std::runtime_error("save store not ready");
        if (beforeAttach) beforeAttach();
        global = configure ? configure() : loadAuthoredGlobalSetting();
        world_ = std::make_unique<engine::World>();
        engine::GameObject* host = engine::GameObject::create("DontDestroyManager");
        engine::dontDestroyOnLoad(host);
        UserDataManger* manager = host->addComponent<UserDataManger>();
        if (!manager || UserDataManger::Instance.get() != manager) throw std::runtime_error("manager not attached");
        return *manager;
    }

    static void advance(int32_t seconds) { engine::WallClock::instance().advanceMs(int64_t{seconds} * 1000); }
    static void setNow(int32_t seconds) { engine::WallClock::instance().setManual(int64_t{seconds} * 1000); }

    // What the save file holds, read past the manager.
    static engine::SaveDocument stored() { return engine::SaveFile::readDocument(LocalSaveStore::Settings()); }
    template <class T>
    static T storedValue(const std::string& key) {
        return stored().load<T>(key);
    }
    static int32_t storedInt(const std::string& key) { return storedValue<int32_t>(key); }
    template <class T>
    static void plant(const std::string& key, const T& value) {
        engine::SaveFile::save<T>(key, value, LocalSaveStore::Settings());
    }
    std::string mainPath() const { return dir.file(LocalSaveStore::MainFileName); }

    TempFolder dir;
    engine::LogCapture log;
    std::shared_ptr<GlobalSetting> global;
    // Makes the configuration of the next start (default: the authored asset).
    std::function<std::shared_ptr<GlobalSetting>()> configure;
    // Runs in start() between the store's Prepare and the attach.
    std::function<void()> beforeAttach;

private:
    engine::ScopedSetting dataDir_;
    engine::ScopedManualClock clock_;
    std::unique_ptr<engine::World> world_;
};
