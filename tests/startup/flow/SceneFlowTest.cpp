/*
 * Drives scene changes from the request to completion or failure, then checks what the manager
 * loads in the background. A request locks the manager, shows the loading screen and raises
 * BeforeSceneLoad; it ends with AfterSceneLoad, or with SceneLoadFailed, which keeps the lock
 * until the retry is pressed. Most tests build the persistent parts first, attach the manager and
 * run frames until a condition holds. Two of them skip ChangeScene and hand the loading screen a
 * fake load, whose state they set by hand.
 */
#include "FlowFixture.h"

#include "gameplay/TotalGameData.h"
#include "startup/LoadSceneForCustomBuild.h"

namespace {

// The test sets the fields and the loading screen reads them through the handle. Releases are
// counted, not flagged, so that a double release would show.
class FakeSceneLoad : public SceneLoadHandle {
public:
    bool done = false;
    bool ok = true;
    float percent = 0;
    std::string message;
    int releases = 0;
    bool isDone() const override { return done; }
    float percentComplete() const override { return percent; }
    bool succeeded() const override { return ok; }
    std::string error() const override { return message; }
    void release() override { ++releases; }
};

}  // namespace

TEST_F(FlowFixture, SuccessfulChangeRunsBeforeCompletionAfterInOrder) {
    buildPersistentParts();
    SceneManager* manager = attachSceneManager();
    std::vector<std::string> order;
    EventRecorder recorder(order);
    // The original handler is kept and called, because replacing it would drop its work.
    // "completed" is pushed before that call, so it comes ahead of anything the handler raises.
    auto originalCompleted = manager->sceneCompleted;
    manager->sceneCompleted = [&] {
        order.push_back("completed");
        originalCompleted();
    };
    std::vector<bool> changingDuringLoad;

    // No frame runs between the request and the checks below: the lock, the requested address and
    // the loading screen must be in place when ChangeScene returns.
    manager->ChangeScene(SceneManager::LobbyScene);
    EXPECT_TRUE(manager->IsSceneChangeInProgress);
    EXPECT_EQ(manager->requestedScene, SceneManager::LobbyScene);
    EXPECT_TRUE(SystemStateManager::isChangingScene);
    EXPECT_TRUE(loading_->gameObject()->activeSelf());
    ASSERT_TRUE(runUntil([&] { return !manager->IsSceneChangeInProgress; }));

    EXPECT_EQ(order, (std::vector<std::string>{"BeforeSceneLoad", "completed", "AfterSceneLoad"}));
    EXPECT_EQ(sceneName(), "Lobby");
    EXPECT_NE(engine::GameObject::find("LobbyRoot"), nullptr);
    EXPECT_TRUE(manager->requestedScene.empty());
    EXPECT_FALSE(SystemStateManager::isChangingScene);
    EXPECT_FALSE(loading_->gameObject()->activeSelf());
    // The hidden view keeps its last text, so the final percent can still be read here.
    EXPECT_EQ(loading_->ProgressView->percentage->text(), "100%");
    EXPECT_FLOAT_EQ(moon_->fillAmount(), 1.0f);
    // The persistent parts survived the replace-all load.
    EXPECT_EQ(SceneManager::Instance.get(), manager);
    EXPECT_TRUE(loading_);
}

TEST_F(FlowFixture, SecondRequestInTheSameFrameIsDropped) {
    buildPersistentParts();
    SceneManager* manager = attachSceneManager();
    std::vector<std::string> order;
    EventRecorder recorder(order);
    manager->ChangeScene(SceneManager::PreGameScene);
    manager->ChangeScene(SceneManager::InGameScene);
    ASSERT_TRUE(runUntil([&] { return !manager->IsSceneChangeInProgress; }));
    // These extra frames would give a queued second request time to start. The scene staying on
    // PreGame with one pair of events shows it was dropped.
    world_->runFrames(3);
    EXPECT_EQ(sceneName(), "PreGame");
    EXPECT_EQ(order, (std::vector<std::string>{"BeforeSceneLoad", "AfterSceneLoad"}));
    // Once idle, the next request goes through.
    manager->ChangeScene(SceneManager::InGameScene);
    ASSERT_TRUE(runUntil([&] { return !manager->IsSceneChangeInProgress; }));
    EXPECT_EQ(sceneName(), "InGame");
}

TEST_F(FlowFixture, FailedLoadOffersRetryWhichLoadsTheSameAddressAgain) {
    buildPersistentParts();
    SceneManager* manager = attachSceneManager();
    // Loading Lobby first gives the failed change a known scene to stay on. The recorder is
    // created afterwards, so order holds events of the failing change only.
    manager->ChangeScene(SceneManager::LobbyScene);
    ASSERT_TRUE(runUntil([&] { return !manager->IsSceneChangeInProgress; }));

    std::vector<std::string> order;
    EventRecorder recorder(order);
    engine::LogCapture log;
    scenes_->setFailure(SceneManager::PreGameScene, "disk unreadable");
    manager->ChangeScene(SceneManager::PreGameScene);
    runUntil([&] { return !order.empty() && order.back() == "SceneLoadFailed"; });

    EXPECT_EQ(order, (std::vector<std::string>{"BeforeSceneLoad", "SceneLoadFailed"}));
    auto warnings = log.texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind from position 0 can match only at the start, which makes this a prefix test; the
    // reason may stand anywhere in the line.
    EXPECT_EQ(warnings[0].rfind("SCENE_LOAD_FAILED ", 0), 0u);
    EXPECT_NE(warnings[0].find("disk unreadable"), std::string::npos);
    // The two flags part here: the change still counts as in progress, which locks out new
    // requests, while isChangingScene is already cleared.
    EXPECT_TRUE(manager->IsSceneChangeInProgress);
    EXPECT_FALSE(SystemStateManager::isChangingScene);
    EXPECT_EQ(sceneName(), "Lobby");  // the old scene stays
    LoadingProgressView* view = loading_->ProgressView.get();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->title->text(), "资源加载失败，请重新尝试");
    engine::Button* retry = view->retryButton.get();
    ASSERT_TRUE(retry->gameObject()->activeInHierarchy());
    EXPECT_TRUE(retry->interactable());

    // Requests while failed are ignored; only the retry leads on.
    manager->ChangeScene(SceneManager::EndGameScene);
    EXPECT_EQ(manager->requestedScene, SceneManager::PreGameScene);

    // The forced failure is lifted so that the retry can succeed. order is emptied because the
    // retry raises BeforeSceneLoad again.
    scenes_->clearTestControls();
    order.clear();
    retry->press();
    EXPECT_FALSE(retry->interactable());
    retry->press();  // a second press before the next failure does nothing
    ASSERT_TRUE(runUntil([&] { return !manager->IsSceneChangeInProgress; }));
    EXPECT_EQ(sceneName(), "PreGame");
    EXPECT_EQ(order, (std::vector<std::string>{"BeforeSceneLoad", "AfterSceneLoad"}));
    EXPECT_FALSE(retry->gameObject()->activeSelf());
}

TEST_F(FlowFixture, ProgressIsCappedUntilTheLoadIsDone) {
    buildPersistentParts();
    attachSceneManager();
    LoadingNotification* loading = loading_.get();
    bool completed = false;
    // The loading screen is driven without ChangeScene, so the fake is the only load it follows.
    // The second callback is the one run on completion.
    loading->Begin([] {}, [&] { completed = true; });
    auto load = std::make_shared<FakeSceneLoad>();
    load->percent = 0.42f;
    // The handle's progress is taken over inside this call, which is why 42% shows before any
    // frame has run.
    loading->SetSceneHandle(load);
    LoadingProgressView* view = loading->ProgressView.get();
    EXPECT_EQ(view->percentage->text(), "42%");
    load->percent = 0.9999f;
    world_->runFrame();
    EXPECT_EQ(view->percentage->text(), "99%");
    // Rounding down alone would also turn 0.9999 into 99%. A Progress of 0.99 shows that the value
    // itself is capped, for the bar and the moon as well.
    EXPECT_FLOAT_EQ(view->Progress, 0.99f);
    EXPECT_FLOAT_EQ(moon_->fillAmount(), 0.99f);
    // Completion depends on isDone, not on the percentage, so a full percentage must neither lift
    // the cap nor run the callback.
    load->percent = 1.0f;  // reported complete but not done yet
    world_->runFrames(3);
    EXPECT_EQ(view->percentage->text(), "99%");
    EXPECT_FALSE(completed);
    load->done = true;
    world_->runFrame();
    EXPECT_TRUE(completed);
    EXPECT_EQ(view->percentage->text(), "100%");
    // A successful load is not released by the loading screen, whereas a failed one is released
    // once.
    EXPECT_EQ(load->releases, 0);
}

TEST_F(FlowFixture, FailureWithoutMessageSaysSceneLoadFailedAndReleasesTheOperation) {
    buildPersistentParts();
    attachSceneManager();
    engine::LogCapture log;
    loading_->Begin([] {}, [] {});
    auto load = std::make_shared<FakeSceneLoad>();
    // The load has already ended when it is handed over, so the failure is handled inside
    // SetSceneHandle and no frame is needed.
    load->done = true;
    load->ok = false;
    loading_->SetSceneHandle(load);
    // message was left unset, so a fixed fallback text follows the prefix.
    EXPECT_EQ(log.texts(engine::LogLevel::Warning), std::vector<std::string>{"SCENE_LOAD_FAILED Scene load failed"});
    EXPECT_EQ(load->releases, 1);
}

TEST_F(FlowFixture, WithoutTheLoadingScreenTheChangeIsRefused) {
    // Passing false leaves the loading screen out. The request is then refused before the lock is
    // taken or an event raised, so the manager is not left stuck.
    buildPersistentParts(false);
    SceneManager* manager = attachSceneManager();
    std::vector<std::string> order;
    EventRecorder recorder(order);
    engine::LogCapture log;
    manager->ChangeScene(SceneManager::LobbyScene);
    EXPECT_FALSE(manager->IsSceneChangeInProgress);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{"Scene loading UI is missing."});
    // A few frames make sure that the refused load does not start late.
    world_->runFrames(3);
    EXPECT_NE(sceneName(), "Lobby");
}

TEST_F(FlowFixture, LoadsTheRecordsAndTheLevelCatalogueAndPinsTheLobbyAtlas) {
    buildPersistentParts();
    engine::LogCapture log;
    SceneManager* manager = attachSceneManager();
    // The three settings are ready as soon as the manager is attached, unlike the level catalogue,
    // which callers have to wait for.
    ASSERT_NE(manager->uiGlobalSetting, nullptr);
    ASSERT_NE(manager->globalSetting, nullptr);
    ASSERT_NE(manager->soundGlobalSetting, nullptr);
    EXPECT_EQ(manager->uiGlobalSetting->chapterSize, (engine::Vector2Int{1064, 1064}));
    EXPECT_FALSE(manager->totalGameData);  // loads in the background
    ASSERT_TRUE(runUntil([&] { return manager->totalGameData && manager->IsSharedLobbyAtlasPinned; }));
    EXPECT_TRUE(log.contains(engine::LogLevel::Info,
                             "SceneManager pinned shared Lobby atlas: Assets/AutoBundles/Pictures/Atlas/Lobby/index_sz_icon.png"));
    auto& catalogue = engine::AssetCatalogue::global();
    // The single reference is the manager's own handle, and destroying the manager below brings
    // the count to zero.
    EXPECT_EQ(catalogue.referenceCount(SceneManager::SharedLobbyAtlasAnchorPath), 1);
    size_t normalLevels = manager->totalGameData->oneGameDataArray.size();
    EXPECT_GT(normalLevels, 0u);
    // size - 1 is the last valid index. An index equal to size must throw and not read past the
    // end; exceptions derived from std::logic_error pass as well.
    manager->param.gameDataIndex = static_cast<int32_t>(normalLevels - 1);
    EXPECT_EQ(&manager->GetCurOneGameData(), &manager->totalGameData->oneGameDataArray.back());
    manager->param.gameDataIndex = static_cast<int32_t>(normalLevels);
    EXPECT_THROW(manager->GetCurOneGameData(), std::logic_error);

    // Destruction finishes within this call, so the released atlas and the cleared Instance can be
    // checked without a frame.
    world_->destroyImmediate(manager);
    EXPECT_EQ(catalogue.referenceCount(SceneManager::SharedLobbyAtlasAnchorPath), 0);
    EXPECT_FALSE(SceneManager::Instance);
}

// The pinned lobby atlas serves the lobby's sprite loads: no further read or
// decode of the file, the sprites drawn from the pinned texture.
TEST_F(FlowFixture, PinnedLobbyAtlasIsSharedBySpriteLoads) {
    buildPersistentParts();
    SceneManager* manager = attachSceneManager();
    ASSERT_TRUE(runUntil([&] { return manager->IsSharedLobbyAtlasPinned; }));
    auto& catalogue = engine::AssetCatalogue::global();
    const std::string atlas = SceneManager::SharedLobbyAtlasAnchorPath;
    EXPECT_EQ(catalogue.fileReadCount(atlas), 1);
    // Sprites are requested both as a whole list and singly by name, and neither way may raise the
    // read count above the 1 left by pinning.
    auto list = catalogue.loadAssets<engine::Sprite>(atlas);
    ASSERT_TRUE(list.waitForCompletion());
    ASSERT_FALSE(list.result()->empty());
    auto one = catalogue.loadAsset<engine::Sprite>(atlas, list.result()->back()->name());
    ASSERT_TRUE(one.waitForCompletion());
    EXPECT_EQ(catalogue.fileReadCount(atlas), 1);
    // The cast is unchecked, so the pinned asset has to be a texture. Comparing pointers proves
    // that the sprites share that texture and not an equal copy.
    const auto pinned = std::static_pointer_cast<engine::Texture2D>(manager->sharedLobbyAtlasAnchorHandle.resultObject());
    EXPECT_EQ(list.result()->front()->texture(), pinned);
    EXPECT_EQ(one.result()->texture(), pinned);
    // After both releases the manager's handle is the one that keeps the atlas loaded.
    list.release();
    one.release();
    EXPECT_TRUE(catalogue.isLoaded(atlas));  // still pinned
}

TEST_F(FlowFixture, TestConfigObjectSwitchesToTheTestLevelCatalogue) {
    buildPersistentParts();
    auto& catalogue = engine::AssetCatalogue::global();
    auto normal = catalogue.loadAsset<TotalGameData>(TotalGameData::Address).waitForCompletion();
    auto test = catalogue.loadAsset<TotalGameData>(TotalGameData::TestAddress).waitForCompletion();
    ASSERT_TRUE(normal && test);
    // Told apart by where their first level's records live.
    const auto& testLevel = test->oneGameDataArray.at(0).inGameDataReference.address;
    // With equal addresses the last check would pass for either catalogue. testLevel refers into
    // the data held by test, so test has to stay in scope.
    ASSERT_NE(normal->oneGameDataArray.at(0).inGameDataReference.address, testLevel);

    // The object's presence selects the test catalogue, so it must exist before the manager is
    // attached and starts loading.
    engine::GameObject::create("TestConfig");
    SceneManager* manager = attachSceneManager();
    ASSERT_TRUE(runUntil([&] { return manager->totalGameData != nullptr; }));
    EXPECT_EQ(manager->totalGameData->oneGameDataArray.size(), test->oneGameDataArray.size());
    EXPECT_EQ(manager->totalGameData->oneGameDataArray.at(0).inGameDataReference.address, testLevel);
}

TEST_F(FlowFixture, FailedBackgroundLoadsAreLoggedAndLeaveStateUnset) {
    buildPersistentParts();
    auto& catalogue = engine::AssetCatalogue::global();
    // Attaching the manager starts both loads, so the failures have to be set up before it.
    catalogue.setFailure(TotalGameData::Address, "level data missing");
    catalogue.setFailure(SceneManager::SharedLobbyAtlasAnchorPath, "atlas missing");
    engine::LogCapture log;
    SceneManager* manager = attachSceneManager();
    // A fixed number of frames is used because a failed load leaves both values unset and gives no
    // condition to wait for.
    world_->runFrames(30);
    EXPECT_FALSE(manager->totalGameData);
    EXPECT_FALSE(manager->IsSharedLobbyAtlasPinned);
    auto errors = log.texts(engine::LogLevel::Error);
    // The list is searched, not compared whole, so other errors may be logged too. The level data
    // error is the load's own text, the atlas error a message that names the path.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "level data missing"), errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "SceneManager failed to pin shared Lobby atlas: Assets/AutoBundles/Pictures/Atlas/Lobby/index_sz_icon.png"),
              errors.end());
}

TEST_F(FlowFixture, SceneContainerOfTheSingletonManagerIsFreshAfterAChange) {
    struct Timers : engine::Component {
        int ticks = 0;
    };
    buildPersistentParts();
    SceneManager* manager = attachSceneManager();
    manager->ChangeScene(SceneManager::LobbyScene);
    ASSERT_TRUE(runUntil([&] { return !manager->IsSceneChangeInProgress; }));
    // The component is created on first request. With false it belongs to the active scene, so it
    // goes away when that scene is replaced.
    Timers* first = SingletonManager::GetInstance<Timers>(false);
    // The mark tells old from new even if the new component lands at the same address. first must
    // not be used after the next change.
    first->ticks = 5;
    manager->ChangeScene(SceneManager::PreGameScene);
    ASSERT_TRUE(runUntil([&] { return !manager->IsSceneChangeInProgress; }));
    Timers* second = SingletonManager::GetInstance<Timers>(false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ticks, 0);
    EXPECT_EQ(second->gameObject()->scene(), world_->activeScene());
}

TEST_F(FlowFixture, LoadSceneForCustomBuildMovesOnWhenItStarts) {
    engine::GameObject* object = engine::GameObject::create("CustomBuild");
    // The key has to be set before the component starts, so the object stays inactive until then.
    // No persistent parts are built here: the load works without the manager and its loading
    // screen.
    object->setActive(false);
    auto* custom = object->addComponent<LoadSceneForCustomBuild>();
    custom->SceneKey = SceneManager::EndGameScene;
    object->setActive(true);
    ASSERT_TRUE(runUntil([&] { return sceneName() == "EndGame"; }, 10));
    EXPECT_NE(engine::GameObject::find("EndGameRoot"), nullptr);

    engine::LogCapture log;
    // This one goes straight onto an active object with its key unset, so it must log an error and
    // leave the scene alone.
    engine::GameObject::create("Empty")->addComponent<LoadSceneForCustomBuild>();
    world_->runFrames(3);
    EXPECT_EQ(sceneName(), "EndGame");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "LoadSceneForCustomBuild: SceneKey is empty"));
}
