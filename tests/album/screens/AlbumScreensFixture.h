/*
 * Runs the whole game without a window for each test, so album screens are checked through the
 * same taps, saves and frames that a player causes. SetUp clears state left in statics, installs
 * the simulated Android side, starts the application and steps frames until the lobby is ready;
 * TearDown undoes this in an order that releases scene objects first. Time passes only when a
 * helper steps frames, so a test must call run after a tap before it checks animations, adverts or
 * toasts. Model, save and screen can be inspected separately, which lets a test tell a change in
 * memory from one that was stored.
 */
#pragma once
// The game booted headless from its start scene into the lobby (every
// manager as in a run: popups, effects, audio, the fake ad manager, the
// scene's picture cache), over a fresh data folder, with the gallery in a
// folder of its own. Helpers put pictures into the album through the real
// album operations and tap through the popups with injected pointer events.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/DocsPictures.h"
#include "GameSetup.h"
#include "album/data/AllAlbumDataHelper.h"
#include "album/screens/AlbumSaveSuccessNotification.h"
#include "album/screens/AlbumSelectNotification.h"
#include "album/screens/AlbumTotalNotification.h"
#include "core/SystemStateManager.h"
#include "core/UtilsPlugin.h"
#include "engine/android/DesktopMediaStore.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/events/HeadlessInput.h"
#include "core/TextureCustomLoadByteItem.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "startup/DesktopQuentaBridge.h"
#include "support/TempFolder.h"
#include "ui/AudioSourceManager.h"
#include "ui/ConfirmNotification.h"
#include "ui/MessageNotification.h"
#include "ui/NotificationManager.h"
#include "ui/ScreenShotEffect.h"

namespace albumtest {

namespace fs = std::filesystem;
using Album = AllAlbumData::AlbumData;

class AlbumScreensTest : public ::testing::Test {
protected:
    // The settings take effect before SetUp runs, so the store and the gallery are opened in the
    // temporary folder from the start. The short advert delay lets a run of 0.5 seconds cover a
    // whole advert.
    AlbumScreensTest()
        : dataSetting_(LocalSaveStore::DataDirSetting, (dir_.path() / "data").string()),
          gallerySetting_(engine::android::DesktopMediaStore::GalleryFolderSetting, (dir_.path() / "gallery").string()),
          adDelay_("ads.fake.delay", "0.1") {}

    void SetUp() override {
        velmora::registerGameComponents();
        // The save store and the cached album are static and outlive a test, so both are cleared
        // before the game reads anything.
        LocalSaveStore::ResetState();
        AllAlbumDataHelper::Release();
        bridge_ = std::make_shared<engine::android::SimulatedJavaBridge>();
        // The bridge has to be current before the desktop parts are installed on it and before the
        // game starts and looks for it.
        engine::android::JavaBridge::setCurrent(bridge_);
        DesktopQuentaBridge::InstallIfSimulated();
        engine::android::DesktopMediaStore::Define(*bridge_);
        engine::android::DesktopMediaStore::ResetForTest();
        engine::AssetCatalogue::global().reset();

        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        engine::UIRenderer::of(app_->world()).attachRenderer(&app_->renderer());
        // As in headless runs: frames are drawn only for pictures.
        engine::UIRenderer::of(app_->world()).setDrawEveryFrame(false);
        // The scene source must be known before loadScene asks it for the start scene.
        velmora::installSceneSource(app_->world());
        auto op = app_->world().loadScene(velmora::startSceneAddress());
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs against a
        // half-loaded game.
        ASSERT_TRUE(runUntilLobby()) << "scene " << sceneName();
    }

    void TearDown() override {
        // Statics and tweens that may refer to scene objects are cleared while the application
        // still exists; destroying it first would leave them pointing at freed objects.
        ScreenShotEffect::effectData.reset();
        ScreenShotEffect::screenShotEffect = nullptr;
        AllAlbumDataHelper::Release();
        engine::Tweens::clear();
        app_.reset();
        engine::AssetCatalogue::global().reset();
        LocalSaveStore::ResetState();
        engine::android::DesktopMediaStore::ResetForTest();
        engine::android::JavaBridge::setCurrent(nullptr);
        // These flags are static and outlive the application, so they are put back for the next
        // test in the same process.
        SystemStateManager::isChangingScene = false;
        SystemStateManager::isQuitApplication = false;
    }

    std::string sceneName() const {
        engine::Scene* s = app_->world().activeScene();
        return s ? s->name() : "";
    }
    bool runUntilLobby() {
        // At most 900 frames, which is 15 seconds at the 60 frames per second that run assumes. A
        // game that gets stuck therefore fails instead of hanging.
        for (int i = 0; i < 900; ++i) {
            SceneManager* m = SceneManager::Instance.get();
            // The scene's name alone is not enough: the change may still be in progress after the
            // lobby becomes active, and the manager is null until it exists.
            if (sceneName() == "Lobby" && m && !m->IsSceneChangeInProgress) {
                run(0.5);
                return true;
            }
            frame();
        }
        return false;
    }
    void frame() { app_->world().runFrame(); }
    void run(double seconds) {
        // Rounds to the nearest frame, so 0.3 seconds gives 18 frames even if the product comes
        // out slightly below 18.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) frame();
    }
    // An ASSERT here ends only this helper. The failure is recorded, but the calling test goes on
    // with its next line.
    void tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        // The tap steps frames through the callback, so the game handles the pointer events as it
        // would in a run.
        auto result = engine::HeadlessInput::tap(*object, [this] { frame(); });
        ASSERT_EQ(result.kind, engine::headless::ActionResult::Kind::Done) << result.message;
    }
    void tap(engine::Component* component) {
        ASSERT_NE(component, nullptr);
        tap(component->gameObject());
    }

    fs::path dataDir() const { return dir_.path() / "data"; }
    fs::path galleryAlbum() const { return dir_.path() / "gallery" / "DCIM" / "Zorv"; }

    // A square picture: two colours split on the diagonal (so a wrong
    // orientation or a missing picture shows).
    static std::vector<uint8_t> picturePng(engine::Color32 a, engine::Color32 b, int size = 96) {
        engine::Texture2D t(size, size);
        // The half with x > y takes the first colour; the diagonal and the other half take the
        // second. For example, (5, 2) gets a and (2, 5) gets b.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) t.setPixel(x, y, x > y ? a : b);
        return engine::PngCodec::encode(t);
    }
    // Writes the picture file and stores it into the album slot (as a dress level does).
    std::string savePicture(int32_t album, int32_t slot, const std::vector<uint8_t>& png, const std::string& tag) {
        // Album 2 with the tag "c" gives CreatePicture/2_c.PNG. The path is relative to the data
        // folder, the form in which slots store it.
        const std::string path = "CreatePicture/" + std::to_string(album) + "_" + tag + ".PNG";
        fs::create_directories(dataDir() / "CreatePicture");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the album refers to it.
        std::ofstream(dataDir() / path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                static_cast<std::streamsize>(png.size()));
        // The stored size is fixed at 96 by 96, the default of picturePng; a picture of another
        // size would not match it.
        AllAlbumDataHelper::SetAlbumDataAndSave(album, slot, path, UtilsPlugin::GetMD5Hash(png), {96, 96});
        return path;
    }
    // Refers into the cached model, so the reference must not be used after
    // AllAlbumDataHelper::Release.
    static Album& album(int32_t index) { return AllAlbumDataHelper::GetData().albumDataList->at(index); }
    static std::string slotPath(int32_t albumIndex, int32_t slot) {
        return album(albumIndex).picturePathList->at(slot).value_or("(null)");
    }
    // The album as stored in the save (what the next run reads).
    static AllAlbumData stored() {
        // Decodes the saved bytes afresh, so changes that exist only in the cached model do not
        // show up here.
        return UtilsPlugin::DeserializeObject<AllAlbumData>(
            UserDataManger::Instance->GetKey<std::vector<uint8_t>>(UserDataKey::AllAlbumData));
    }

    // Texts of the toasts now shown.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        if (!MessageNotification::Instance) return out;
        const MessageNotification& popup = *MessageNotification::Instance;
        // The grid also holds the template item and inactive entries; both are skipped. The text
        // sits on the first child of each toast.
        for (engine::GameObject* child : popup.gridRectTransform->gameObject()->children())
            if (child->activeSelf() && child != popup.messageItemObj.get())
                out.push_back(child->child(0)->getComponent<engine::Text>()->text());
        return out;
    }
    bool toastShown(const std::string& text) const {
        for (const auto& t : toasts())
            if (t == text) return true;
        return false;
    }
    // The confirmation now open, nullptr when none.
    static ConfirmNotification* openConfirm() {
        auto* c = dynamic_cast<ConfirmNotification*>(NotificationManager::instance()->Find(ConfirmNotification::PrefabPath));
        // A closed popup can still be found by its path, so being active decides, not being
        // present.
        return c && c->gameObject()->activeInHierarchy() ? c : nullptr;
    }
    // Null counts as not active, so an EXPECT_FALSE on it also passes when the object is absent.
    static bool active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool active(engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool showsPicture(engine::RawImage* image) {
        // The alpha test leaves out a picture that is still fading in, so the fade has to finish
        // before this is checked.
        return image && image->texture() && image->color().a > 0.99f && image->gameObject()->activeInHierarchy();
    }

    // Names of the interface one-shots started so far.
    static std::vector<std::string> uiSounds() {
        // The list grows over the whole test, so a check for one sound compares the counts before
        // and after the action.
        std::vector<std::string> names;
        for (const auto& shot : AudioSourceManager::Source(AudioSourceManager::UISoundIndex)->channel()->oneShots())
            names.push_back(shot.clip->name());
        return names;
    }

    // The frame's pixel at the centre of an object.
    engine::Color32 pixelAt(engine::GameObject* object, engine::Vector2 offset = {0, 0}) {
        // One frame brings the layout up to date, then the drawing is requested explicitly because
        // SetUp turned it off for ordinary frames.
        frame();
        engine::UIRenderer::of(app_->world()).drawFrame();
        const engine::PixelBuffer pixels = app_->renderer().readPixels();
        const engine::Rect r = object->rectTransform()->getWorldRect();
        // The offset counts screen pixels from the centre: for a left edge of 100, a width of 96
        // and an offset of 40, x is 188.
        const int x = static_cast<int>(r.x + r.width / 2 + offset.x), y = static_cast<int>(r.y + r.height / 2 + offset.y);
        return pixels.atScreen(x, y);
    }
    // Compares red, green and blue separately and ignores alpha. The tolerance absorbs small
    // changes from scaling and blending.
    static bool near(engine::Color32 a, engine::Color32 b, int tolerance = 24) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    void screenshot(const std::string& name) {
        frame();
        engine::UIRenderer::of(app_->world()).drawFrame();
        docs_pictures::save(app_->renderer(), name);
    }

    // Declared first because the settings below take their paths from it. Members are destroyed in
    // reverse order, so the folder goes last.
    TempFolder dir_;
    engine::ScopedSetting dataSetting_;
    engine::ScopedSetting gallerySetting_;
    engine::ScopedSetting adDelay_;
    std::shared_ptr<engine::android::SimulatedJavaBridge> bridge_;
    std::unique_ptr<engine::Application> app_;
    engine::LogCapture log_;

    // Any two of these differ by more than 48 in some channel, sky and mint by 76 in blue, so no
    // pixel is near two of them at the default tolerance of 24.
    const engine::Color32 rose_{236, 96, 132, 255};
    const engine::Color32 sky_{86, 150, 226, 255};
    const engine::Color32 mint_{90, 196, 150, 255};
    const engine::Color32 gold_{240, 190, 70, 255};
};

}  // namespace albumtest
