/*
 * Builds a fresh engine world for each test and takes it down again, so that popups load real
 * templates and are driven by stepped frames instead of a window. The constructor prepares the
 * folders and two scoped settings; SetUp then starts the save store, the application and the
 * persistent objects on top of them. Tests move time with run or frame, press buttons with tap and
 * read what was heard through uiSounds. Popups, sounds, tweens, the save store and the asset
 * catalogue keep static state, which is why SetUp and TearDown reset them in a fixed order.
 */
#pragma once
// A headless application drawing into its renderer, over an asset root that
// is the game's content plus two test templates (a scene popup and a template
// without a popup component). The persistent host carries UserDataManger
// (save in a fresh folder) and SceneManager (the shipped configuration);
// "SoundManager" holds the four audio sources; "MasterCanvas" has the popup
// layer "Notification" and an event system for taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetLoadManager.h"
#include "core/SingletonManager.h"
#include "engine/app/EngineTypes.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/binding/Binding.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/HeadlessInput.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "startup/StartupComponents.h"
#include "support/DocsPictures.h"
#include "support/TempFolder.h"
#include "ui/AudioSource.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/BaseNotificationBehaviour.h"
#include "ui/MessageNotification.h"
#include "ui/NotificationManager.h"
#include "core/UIElementBuilder.h"
#include "prompts/PromptsComponents.h"
#include "ui/UiComponents.h"

namespace popuptest {

namespace fs = std::filesystem;

inline const std::string ScenePopupPath = "Assets/AutoBundles/Prefab/Notification/TestScenePopup.prefab";
inline const std::string NotAPopupPath = "Assets/AutoBundles/Prefab/Notification/NotAPopup.prefab";
inline const std::string UnpinnablePopupPath = "Assets/AutoBundles/Prefab/Notification/TestUnpinnablePopup.prefab";

// A scene popup (the base class's lifetime) for the manager's rules.
class TestScenePopup : public BaseNotificationBehaviour {};

// A global popup whose template can no longer be loaded once its copy exists
// (while `failPin` is set): the scene loader's load is dropped and further
// loads of the address fail, so pinning it by the permanent loader fails.
class TestUnpinnablePopup : public BaseNotificationBehaviour {
public:
    // Shared by the whole process and not restored by TearDown, so a test that clears it has to
    // set it again itself.
    static inline bool failPin = true;
    bool isDontDestroy() const override { return true; }
    // The failure is set here and not before the showing, because the copy itself is made from the
    // same address: failing earlier would stop the popup from being created at all.
    void awake() override {
        if (!failPin) return;
        AssetLoadManager::Instance()->assetLoadItem.CleanAll();
        engine::AssetCatalogue::global().setFailure(UnpinnablePopupPath, "template withdrawn");
    }
};

// The game's content seen through links, plus the test templates.
inline fs::path buildAssetRoot(const fs::path& root) {
    const fs::path real = engine::AssetCatalogue::defaultRoot();
    fs::create_directories(root / "AutoBundles" / "Prefab" / "Notification");
    fs::create_symlink(real / "catalogue.json", root / "catalogue.json");
    fs::create_directory_symlink(real / "Resources", root / "Resources");
    for (const auto& entry : fs::directory_iterator(real / "AutoBundles")) {
        // Prefab already exists in the new root as a real folder, so linking it as well would
        // throw. The same holds for Notification in the next loop.
        if (entry.path().filename() == "Prefab") continue;
        fs::create_directory_symlink(entry.path(), root / "AutoBundles" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(real / "AutoBundles" / "Prefab")) {
        if (entry.path().filename() == "Notification") continue;
        fs::create_directory_symlink(entry.path(), root / "AutoBundles" / "Prefab" / entry.path().filename());
    }
    const fs::path popups = root / "AutoBundles" / "Prefab" / "Notification";
    // Templates are linked file by file, because this folder must also take the copied fixtures.
    for (const auto& entry : fs::directory_iterator(real / "AutoBundles" / "Prefab" / "Notification"))
        fs::create_symlink(entry.path(), popups / entry.path().filename());
    const fs::path fixtures = fs::path(VELMORA_SOURCE_DIR) / "tests" / "ui" / "popups" / "fixtures";
    // copy_file throws when the target exists, so a fixture may not share its filename with one of
    // the game's templates.
    for (const auto& entry : fs::directory_iterator(fixtures)) fs::copy_file(entry.path(), popups / entry.path().filename());
    return root;
}

class PopupTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the temporary folder, the asset root inside
    // it, then the two settings that name these places. Both settings are therefore in force
    // before SetUp touches the catalogue or the save store.
    PopupTest()
        : assetRoot_(buildAssetRoot(dir_.path() / "assets")),
          assetsSetting_("assets.root", assetRoot_.string()),
          dataDir_(LocalSaveStore::DataDirSetting, (dir_.path() / "data").string()) {}

    void SetUp() override {
        registerComponents();
        engine::AssetCatalogue::global().reset();
        engine::registerEngineTypes();
        LocalSaveStore::ResetState();
        // A fatal failure here skips the test body but not TearDown, which then runs with app_
        // still null.
        ASSERT_TRUE(LocalSaveStore::Prepare());

        engine::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        engine::UIRenderer::of(app_->world()).attachRenderer(&app_->renderer());

        host_ = engine::GameObject::create("DontDestroyManager");
        app_->world().dontDestroyOnLoad(host_);
        sceneManager_ = host_->addComponent<SceneManager>();
        userData_ = host_->addComponent<UserDataManger>();
        // No frame has run yet, so both settings objects have to be present as soon as the
        // components are added.
        ASSERT_TRUE(sceneManager_->soundGlobalSetting);
        ASSERT_TRUE(sceneManager_->uiGlobalSetting);

        engine::GameObject* sounds = engine::GameObject::create(AudioSourceManager::SoundManagerName);
        app_->world().dontDestroyOnLoad(sounds);
        // The four sources must exist before AudioSourceManager::Init runs; uiSounds later reads
        // the one at UISoundIndex.
        for (const char* name : {"UISound", "GameSound", "BGM", "BGM2"})
            engine::GameObject::create(name, sounds)->addComponent<AudioSource>();
        AudioSourceManager::Init();

        canvas_ = engine::GameObject::createUI(NotificationManager::CanvasName);
        canvas_->addComponent<engine::Canvas>();
        auto* scaler = canvas_->addComponent<engine::CanvasScaler>();
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(0);
        canvas_->addComponent<engine::GraphicRaycaster>();
        app_->world().dontDestroyOnLoad(canvas_);
        layer_ = engine::GameObject::createUI(NotificationManager::ChildTraName, canvas_);
        // Anchors in opposite corners with a zero size delta stretch the layer over the whole
        // canvas.
        layer_->rectTransform()->setAnchorMin({0, 0});
        layer_->rectTransform()->setAnchorMax({1, 1});
        layer_->rectTransform()->setSizeDelta({0, 0});
        engine::GameObject* events = engine::GameObject::create("EventSystem");
        events->addComponent<engine::EventSystem>();
        app_->world().dontDestroyOnLoad(events);
        app_->world().runFrame();
    }

    // Static references and tweens are dropped while the world still exists, since they point at
    // its objects. The catalogue and the save store are reset last, after the application and its
    // components are gone.
    void TearDown() override {
        MessageNotification::Instance = nullptr;
        AudioSourceManagerEasy::Reset();
        AudioSourceManager::Shutdown();
        engine::Tweens::clear();
        app_.reset();
        engine::AssetCatalogue::global().reset();
        LocalSaveStore::ResetState();
    }

    static void registerComponents() {
        // The component registry is global and outlives a fixture, so the types are registered
        // once per process and later tests return early.
        static bool done = false;
        if (done) return;
        done = true;
        registerStartupComponents();
        registerUiComponents();
        registerPromptsComponents();
        engine::ComponentRegistry::global().add<TestScenePopup>("Test", "TestScenePopup");
        engine::ComponentRegistry::global().add<TestUnpinnablePopup>("Test", "TestUnpinnablePopup");
    }

    // Takes a frame as 1/60 s and rounds to the nearest whole frame: run(0.3) gives 18 frames, and
    // the added 0.5 keeps a product of 17.999 from being cut to 17. Less than 1/120 s runs no
    // frame.
    void run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) app_->world().runFrame();
    }
    void frame() { app_->world().runFrame(); }

    // Taps the object through injected pointer events.
    void tap(engine::GameObject* object) {
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // goes on with its next line.
        ASSERT_NE(object, nullptr);
        // The callback steps the world while the tap is carried out, so a tap can also use up time
        // in running animations.
        auto result = engine::HeadlessInput::tap(*object, [this] { frame(); });
        ASSERT_EQ(result.kind, engine::headless::ActionResult::Kind::Done) << result.message;
    }

    // Names of the interface one-shots started so far.
    std::vector<std::string> uiSounds() {
        std::vector<std::string> names;
        for (const auto& shot : AudioSourceManager::Source(AudioSourceManager::UISoundIndex)->channel()->oneShots())
            names.push_back(shot.clip->name());
        return names;
    }
    // Counts from the start of the test, so take it before an action and compare afterwards.
    size_t uiSoundCount() { return uiSounds().size(); }

    // Writes the frame into the test's picture folder, and to docs/ with VELMORA_WRITE_DOCS=1.
    void screenshot(const std::string& name) {
        // Brings the picture up to date with changes made since the last frame, at the cost of
        // moving time on by one frame.
        frame();
        docs_pictures::save(app_->renderer(), name);
    }

    // Must stay first: the asset root and both settings are built from it, and it is destroyed
    // after them.
    TempFolder dir_;
    fs::path assetRoot_;
    engine::ScopedSetting assetsSetting_;
    engine::ScopedSetting dataDir_;
    std::unique_ptr<engine::Application> app_;
    // This and the raw pointers below are borrowed from the world and dangle once TearDown has
    // reset app_.
    engine::GameObject* host_ = nullptr;
    SceneManager* sceneManager_ = nullptr;
    UserDataManger* userData_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* layer_ = nullptr;
};

}  // namespace popuptest
