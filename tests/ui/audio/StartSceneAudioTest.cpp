// The real start scene booted headless with audio: GameStart collects the four
// sources under "SoundManager" and the button click plays the configured clip.
#include <gtest/gtest.h>

#include "core/SystemStateManager.h"
#include "engine/app/EngineTypes.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/prefab/JsonSceneSource.h"
#include "persistence/LocalSaveStore.h"
#include "startup/DesktopQuentaBridge.h"
#include "sceneflow/SceneManager.h"
#include "startup/StartupComponents.h"
#include "support/TempFolder.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"

namespace {

// Boots an application on an empty save folder. Much of what it touches is static state that
// outlives a test, so SetUp and TearDown both reset the save store and the catalogue.
class StartSceneAudio : public ::testing::Test {
protected:
    StartSceneAudio() : dataDir_(LocalSaveStore::DataDirSetting, dir_.path().string()) {}
    void SetUp() override {
        LocalSaveStore::ResetState();
        // The simulated bridge has to be the current one before InstallIfSimulated runs, since
        // that call depends on which bridge is in place.
        engine::android::JavaBridge::setCurrent(std::make_shared<engine::android::SimulatedJavaBridge>());
        DesktopQuentaBridge::InstallIfSimulated();
        auto& catalogue = engine::AssetCatalogue::global();
        catalogue.reset();
        engine::registerEngineTypes(catalogue);
        registerStartupComponents();
        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        app_->world().setSceneSource(std::make_shared<engine::JsonSceneSource>());
    }
    void TearDown() override {
        // Both audio managers let go of their static references while the application, which owns
        // the sources and channels, still exists. Only then are the application and the catalogue
        // torn down.
        AudioSourceManagerEasy::Reset();
        AudioSourceManager::Shutdown();
        app_.reset();
        engine::AssetCatalogue::global().reset();
        LocalSaveStore::ResetState();
        // These flags are static, so a value left by the scene change or the shutdown would reach
        // the next test.
        SystemStateManager::isChangingScene = false;
        SystemStateManager::isQuitApplication = false;
    }

    // Declaration order matters: dataDir_ is built from the path of dir_, so the folder must come
    // first, and it is destroyed after the setting that points to it.
    TempFolder dir_;
    engine::ScopedSetting dataDir_;
    std::unique_ptr<engine::Application> app_;
};

}  // namespace

TEST_F(StartSceneAudio, BootCollectsTheFourSourcesAndTheButtonClickPlays) {
    engine::LogCapture log;
    app_->world().loadScene("Assets/AutoBundles/Scenes/Start.unity");
    // The scene starts up over several frames. The limit of 600 turns a boot that never collects
    // its sources into a failed assertion and not an endless loop.
    for (int i = 0; i < 600 && AudioSourceManager::audioSourceArray.empty(); ++i) app_->world().runFrame();
    ASSERT_EQ(AudioSourceManager::audioSourceArray.size(), 4u);
    std::vector<std::string> names;
    // The position in the array is the channel number, so the order of the names matters as much
    // as their presence: "BGM" must be at 2 and "BGM2" at 3.
    for (auto& source : AudioSourceManager::audioSourceArray) names.push_back(source->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"UISound", "GameSound", "BGM", "BGM2"}));
    // The switches were read from the fresh save's defaults.
    EXPECT_FLOAT_EQ(AudioSourceManager::UISound, 1.0f);
    EXPECT_FLOAT_EQ(AudioSourceManager::BGMSound, 1.0f);
    EXPECT_FLOAT_EQ(AudioSourceManager::MainCharacterSound, 1.0f);

    AudioSourceManagerEasy::PlayUISound_BtnClick();
    ASSERT_TRUE(AudioSourceManagerEasy::commonBtnAudioClipAssetReference);
    // The click's reference equals the one in the scene's sound settings, so the clip comes from
    // configuration.
    EXPECT_EQ(*AudioSourceManagerEasy::commonBtnAudioClipAssetReference, SceneManager::Instance->soundGlobalSetting->btnSound);
    engine::AudioChannel* ui = AudioSourceManager::Source(AudioSourceManager::UISoundIndex)->channel();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->oneShotCount(), 1u);
    engine::AudioClipPtr clip = ui->oneShots()[0].clip;
    EXPECT_EQ(clip->name(), "btn_click");
    EXPECT_FLOAT_EQ(ui->oneShots()[0].volumeScale, 1.0f);
    // Loose bounds that accept a short click but reject an empty clip or a long sound configured
    // by mistake.
    EXPECT_GT(clip->length(), 0.02);
    EXPECT_LT(clip->length(), 0.5);
    // The click stays loaded for the next presses.
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    // No frame has run since the first click, so it is still listed and the second one overlaps
    // it.
    EXPECT_EQ(ui->oneShotCount(), 2u);
    EXPECT_EQ(engine::AssetCatalogue::global().referenceCount(SceneManager::Instance->soundGlobalSetting->btnSound.address), 1);
    // The capture began before the scene was loaded, so this covers the whole boot as well as the
    // clicks.
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
}

// No scene is loaded here, so there are no sound settings to take the click from. The call must
// cope with that, leave the static reference unset and log the usual message.
TEST_F(StartSceneAudio, WithoutASoundConfigurationTheClickIsAnAbsentReference) {
    engine::LogCapture log;
    AudioSourceManagerEasy::PlayUISound_BtnClick();
    EXPECT_FALSE(AudioSourceManagerEasy::commonBtnAudioClipAssetReference);
    EXPECT_EQ(log.texts(engine::LogLevel::Info), std::vector<std::string>{"assetReference is null"});
}
