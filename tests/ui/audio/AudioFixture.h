/*
 * Lets a test change switches or play sounds through the game's audio managers, advance time with
 * run(), and read the outcome back from the channels. SetUp works from the bottom up: catalogue
 * and save store, global settings, application, scene objects, then the manager that uses them.
 * TearDown shuts the managers down first and resets what lies below them afterwards.
 */
#pragma once
// A headless application (silent audio that keeps time) with a "SoundManager"
// object holding the four audio sources, and a UserDataManger over a save in
// a fresh folder; AudioSourceManager is initialised over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "support/TempFolder.h"
#include "ui/AudioSource.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"

namespace audiotest {

// Full asset addresses, in the form that refs() takes.
inline const std::string Click = "Assets/AutoBundles/Audio/Sound/UISound/btn_click.ogg";
inline const std::string Window = "Assets/AutoBundles/Audio/Sound/UISound/window.ogg";
inline const std::string Passed = "Assets/AutoBundles/Audio/Sound/UISound/level_passed.ogg";
inline const std::string Lobby = "Assets/AutoBundles/Audio/Music/lobby_music.ogg";
inline const std::string Chapter1 = "Assets/AutoBundles/Audio/Music/chapter_01.ogg";
inline const std::string Chapter2 = "Assets/AutoBundles/Audio/Music/chapter_02.ogg";

class AudioTest : public ::testing::Test {
protected:
    // Reads dir_ while initialising dataDir_, which works because dir_ is declared first.
    // Destruction runs the other way, so the setting is restored before the folder goes.
    AudioTest() : dataDir_(LocalSaveStore::DataDirSetting, dir_.path().string()) {}

    void SetUp() override {
        engine::AssetCatalogue::global().reset();
        LocalSaveStore::ResetState();
        ASSERT_TRUE(LocalSaveStore::Prepare());
        auto file = engine::AssetCatalogue::global().fileForAddress(GlobalSetting::Address);
        ASSERT_TRUE(file);
        global_ = engine::readRecord<GlobalSetting>(engine::readJsonFile(*file, GlobalSetting::Address),
                                                    GlobalSetting::Address);
        // The source captures this fixture, so TearDown replaces it with an empty one before the
        // fixture dies.
        UserDataManger::SetGlobalSettingSource([this] { return global_.get(); });

        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        engine::GameObject* host = engine::GameObject::create("DontDestroyManager");
        userData_ = host->addComponent<UserDataManger>();
        engine::GameObject* sounds = engine::GameObject::create(AudioSourceManager::SoundManagerName);
        // The four sources must exist under the sound object before Init() is called.
        for (const char* name : {"UISound", "GameSound", "BGM", "BGM2"}) {
            engine::GameObject::create(name, sounds)->addComponent<AudioSource>();
        }
        AudioSourceManager::Init();
    }

    void TearDown() override {
        AudioSourceManagerEasy::Reset();
        AudioSourceManager::Shutdown();
        // The application goes before the catalogue is reset, and userData_ must not be used after
        // this point.
        app_.reset();
        engine::AssetCatalogue::global().reset();
        UserDataManger::SetGlobalSettingSource({});
        LocalSaveStore::ResetState();
    }

    engine::AudioChannel& channel(int index) {
        AudioSource* source = AudioSourceManager::Source(index);
        // Throws because gtest's ASSERT macros work only in functions that return void, and a
        // reference cannot report a missing channel.
        if (!source || !source->channel()) throw std::runtime_error("no channel " + std::to_string(index));
        return *source->channel();
    }
    engine::SilentAudioBackend& backend() {
        // The unchecked cast relies on SetUp having made the application headless, which gives it
        // the silent backend.
        return static_cast<engine::SilentAudioBackend&>(app_->audio().backend());
    }
    // Runs frames of 1/60 s covering `seconds` of time.
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none: 0.25 s gives 15 frames, 0.01 s gives 1 and 0.005 s gives 0.
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) app_->world().runFrame();
    }
    // The clip names of the one-shots a channel plays, in start order.
    std::vector<std::string> oneShotNames(int index) {
        std::vector<std::string> names;
        for (const auto& shot : channel(index).oneShots()) names.push_back(shot.clip->name());
        return names;
    }
    std::string musicName(int index) {
        // Unlike channel(), this needs an index whose source exists; a source with no music gives
        // an empty name.
        engine::AudioClipPtr clip = AudioSourceManager::Source(index)->PlayingMusic();
        return clip ? clip->name() : "";
    }
    void setSwitch(UserDataManger::Key key, int32_t value) {
        userData_->SetKey<int32_t>(key, value);
        // Has the manager work out its volumes again from the switch just stored.
        AudioSourceManager::RefreshVolume();
    }
    static int refs(const std::string& address) { return engine::AssetCatalogue::global().referenceCount(address); }

    TempFolder dir_;
    engine::ScopedSetting dataDir_;
    std::shared_ptr<GlobalSetting> global_;
    std::unique_ptr<engine::Application> app_;
    UserDataManger* userData_ = nullptr;
    // Lives as long as the fixture object, so it also captures what SetUp logs.
    engine::LogCapture log_;
};

}  // namespace audiotest
