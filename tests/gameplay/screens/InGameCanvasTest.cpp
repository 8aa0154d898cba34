// The in-game canvas on the real in-game scene of a booted game: records in
// order, chapter-picture transitions and what they hold, the banner, the
// add-strength button and the scene change at both ends.
#include "LevelScreenFixture.h"

#include "ads/GroMoreAdvertisementManager.h"
#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "gameplay/DressGamePlayData.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"
#include "engine/image/PicturePrefetch.h"
#include "engine/image/Texture2D.h"
#include "core/UIElementBuilder.h"

using namespace level_test;

namespace {

const std::string Cafe = "Assets/AutoBundles/Pictures/Chapter/Level_01/cafe.png";
const std::string Blossom = "Assets/AutoBundles/Pictures/Chapter/Level_01/blossom.png";
const std::string Park = "Assets/AutoBundles/Pictures/Chapter/Level_02/park.png";
const std::string Missing = "Assets/AutoBundles/Pictures/Chapter/Level_01/not-drawn.png";

// Kind decides how the canvas treats the record; a dress record, for example, hides the banner.
// The content text is built from the title, so a test can tell whose text is shown.
template <class Kind>
std::shared_ptr<BaseGamePlayData> record(const std::string& title, const std::string& picture) {
    auto r = std::make_shared<Kind>();
    r->titleText = title;
    r->contentText = title + " 的说明";
    r->chapterImage = engine::AssetReference(picture);
    return r;
}

// The catalogue's reference count for the address: 1 while the canvas holds a picture, 0 once it
// has let go.
int held(const std::string& address) { return engine::AssetCatalogue::global().referenceCount(address); }

// Which of the held chapter pictures the image shows ("" for none, "?" for another).
std::string textureName(engine::RawImage* image) {
    if (!image || !image->texture()) return "";
    for (const std::string& address : {Cafe, Blossom, Park}) {
        // Skipped because loading a picture that is not held would bring it in just for this
        // comparison.
        if (held(address) == 0) continue;
        // Takes a reference of its own and gives it back before comparing, so the counts checked
        // by the tests stay as they were.
        auto handle = engine::AssetCatalogue::global().loadAsset<engine::Texture2D>(address);
        auto texture = handle.waitForCompletion();
        handle.release();
        if (texture == image->texture()) return address;
    }
    return "?";
}

class InGameCanvasTest : public LevelScreenFixture {
protected:
    // Boots, swaps in the records and enters the in-game scene with one
    // test panel (and a hidden second one).
    void start(std::vector<std::shared_ptr<BaseGamePlayData>> records) {
        bootToLobby();
        // Records and panels are set between booting and entering: once the scene has been
        // entered, the canvas has already handed the first record to its panels.
        useRecords(std::move(records));
        source_->panels = {{"PanelA", true}, {"PanelB", false}};
        enter(0, SceneManager::InGameScene, "InGame");
        ASSERT_NE(canvas(), nullptr);
    }
    engine::RawImage* main() const { return canvas()->chapterRawImage.get(); }
    engine::RawImage* overlay() const { return canvas()->chapterRawImageTranslation.get(); }
};

}  // namespace

TEST_F(InGameCanvasTest, FindsItsElementsAndHandsTheFirstRecordToEveryPanel) {
    start({record<StroyGamePlayData>("街角", Cafe), record<QuestionGamePlayData>("心动", Cafe)});
    InGameCanvas* c = canvas();
    for (bool found : {c->titleText && c->contentText && c->settingBtn && c->childPanel, c->chapterRawImage && c->addStrengthBtn,
                       c->chapterRawImageTranslation && c->chapterRawImageTransitionEffect && c->chapterRawImageShiny})
        EXPECT_TRUE(found);
    EXPECT_EQ(engine::GameObject::find("InGameCanvas")->getComponent<UIElementBuilder>(), nullptr);
    // The two test panels (in place of the scene's own), the hidden one too.
    ASSERT_EQ(c->uiPanelArray.size(), 2u);
    for (const char* name : {"PanelA", "PanelB"}) {
        SCOPED_TRACE(name);
        TestPanel* p = panel(name);
        ASSERT_NE(p, nullptr);
        // Exactly two calls, the parent first, so a panel already knows its canvas when the data
        // arrives. The data is the level's own record, not a copy.
        ASSERT_EQ(p->calls.size(), 2u);
        EXPECT_EQ(p->calls[0].what, "SetParent");
        EXPECT_EQ(p->calls[0].parent, c);
        EXPECT_EQ(p->calls[1].what, "SetData");
        EXPECT_EQ(p->calls[1].data, scenes().totalGameData->oneGameDataArray[0].inGameData->baseGamePlayDataArray[0]);
    }
    EXPECT_EQ(c->curIndex, 0);
    EXPECT_EQ(c->titleText->text(), "街角");
    EXPECT_EQ(c->contentText->text(), "街角 的说明");
    EXPECT_EQ(textureName(main()), Cafe);
    EXPECT_FALSE(overlay()->gameObject()->activeSelf());
    // The instruction fades in over half a second.
    EXPECT_LT(c->contentText->color().a, 1.0f);
    world_->runFor(0.6);
    EXPECT_FLOAT_EQ(c->contentText->color().a, 1.0f);
}

TEST_F(InGameCanvasTest, SamePictureTwiceIsLoadedOnceAndRunsNoTransition) {
    start({record<StroyGamePlayData>("一", Cafe), record<QuestionGamePlayData>("二", Cafe)});
    auto shown = main()->texture();
    EXPECT_EQ(held(Cafe), 1);
    // Both records name the same address. The count stays at 1 rather than 2 and the texture
    // object is unchanged, so there is no extra reference to release later.
    canvas()->SetNextData();
    EXPECT_EQ(canvas()->curIndex, 1);
    EXPECT_FALSE(canvas()->IsChapterTransitionRunning());
    EXPECT_FALSE(overlay()->gameObject()->activeSelf());
    EXPECT_EQ(main()->texture(), shown);
    EXPECT_EQ(held(Cafe), 1);
    EXPECT_FLOAT_EQ(main()->color().a, 1.0f);
}

TEST_F(InGameCanvasTest, ANewPictureWipesInOverPointThreeSecondsThenTheOldOneIsReleased) {
    start({record<StroyGamePlayData>("一", Cafe), record<PuzzleGamePlayData>("二", Blossom)});
    canvas()->SetNextData();
    // The overlay shows the new picture through the effect; the main picture stays.
    EXPECT_TRUE(canvas()->IsChapterTransitionRunning());
    EXPECT_TRUE(overlay()->gameObject()->activeSelf());
    EXPECT_EQ(textureName(overlay()), Blossom);
    EXPECT_EQ(textureName(main()), Cafe);
    // The wipe runs from factor 0 to 1. Both pictures are needed meanwhile, the old one in the
    // main image and the new one in the overlay, so each is held once.
    EXPECT_FLOAT_EQ(canvas()->chapterRawImageTransitionEffect->effectFactor(), 0.0f);
    EXPECT_EQ(held(Cafe), 1);
    EXPECT_EQ(held(Blossom), 1);
    // Half of the 0.3 s. The limits below are wide because the exact factor depends on where the
    // frames fall.
    world_->runFor(0.15);
    const float half = canvas()->chapterRawImageTransitionEffect->effectFactor();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 1.0f);
    EXPECT_TRUE(overlay()->gameObject()->activeSelf());
    // 0.35 s in total, past the end: the main image has taken over the new picture, and the old
    // one's reference is gone.
    world_->runFor(0.2);
    EXPECT_FALSE(canvas()->IsChapterTransitionRunning());
    EXPECT_FALSE(overlay()->gameObject()->activeSelf());
    EXPECT_EQ(textureName(main()), Blossom);
    EXPECT_FLOAT_EQ(main()->color().a, 1.0f);
    EXPECT_FLOAT_EQ(canvas()->chapterRawImageTransitionEffect->effectFactor(), 1.0f);
    EXPECT_EQ(held(Cafe), 0);
    EXPECT_EQ(held(Blossom), 1);
}

TEST_F(InGameCanvasTest, ARecordArrivingMidTransitionCompletesItFirst) {
    start({record<StroyGamePlayData>("一", Cafe), record<PuzzleGamePlayData>("二", Blossom),
           record<QuestionGamePlayData>("三", Park)});
    canvas()->SetNextData();
    world_->runFor(0.1);
    // At 0.1 of 0.3 s the running wipe is finished on the spot: Blossom moves to the main image
    // and Cafe is released, which frees the overlay for Park. Without that step Park would replace
    // a picture that had not yet reached the main image.
    canvas()->SetNextData();
    // The half-shown picture became the main one at once; the next wipes in over it.
    EXPECT_EQ(textureName(main()), Blossom);
    EXPECT_EQ(held(Cafe), 0);
    EXPECT_TRUE(canvas()->IsChapterTransitionRunning());
    EXPECT_EQ(textureName(overlay()), Park);
    EXPECT_FLOAT_EQ(canvas()->chapterRawImageTransitionEffect->effectFactor(), 0.0f);
    EXPECT_EQ(held(Blossom), 1);
    world_->runFor(0.4);
    EXPECT_EQ(textureName(main()), Park);
    EXPECT_EQ(held(Blossom), 0);
    EXPECT_EQ(held(Park), 1);
}

TEST_F(InGameCanvasTest, APictureThatCannotLoadKeepsTheShownOneLogsAndStillStartsThePanels) {
    start({record<StroyGamePlayData>("一", Cafe), record<QuestionGamePlayData>("二", Missing),
           record<QuestionGamePlayData>("三", "")});
    // The third record has an empty address, which the log message shows as null.
    for (const std::string& bad : {Missing, std::string("null")}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        const int before = panel("PanelA")->dataCalls();
        canvas()->SetNextData();
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "InGameCanvas UpdateView fail " + bad));
        EXPECT_EQ(textureName(main()), Cafe);
        EXPECT_FLOAT_EQ(main()->color().a, 1.0f);
        EXPECT_FALSE(canvas()->IsChapterTransitionRunning());
        // The remembered reference must go on naming the picture that is still shown and held, not
        // the one that failed.
        EXPECT_EQ(canvas()->curAssetReferenceTexture.address, Cafe);
        EXPECT_EQ(held(Cafe), 1);
        EXPECT_EQ(panel("PanelA")->dataCalls(), before + 1);
    }
    EXPECT_EQ(held(Missing), 0);
}

TEST_F(InGameCanvasTest, TheBannerHidesForDressRecordsAndShowsForTheOthers) {
    start({record<QuestionGamePlayData>("一", Cafe), record<DressGamePlayData>("二", Cafe),
           record<QuestionGamePlayData>("三", Cafe)});
    // Put in after start(), so the banner call for the first record is not in the list; the two
    // advances give hide for the dress record and show for the question after it.
    RecordingAds* ads = recordAds();
    canvas()->SetNextData();
    canvas()->SetNextData();
    EXPECT_EQ(ads->bannerCalls, (std::vector<std::string>{"hide", "show"}));
    // Leaving the level hides it again.
    ads->bannerCalls.clear();
    scenes().ChangeScene(SceneManager::LobbyScene);
    // Checked before another frame runs: the hiding comes with the request for the change, not
    // with the lobby's arrival.
    EXPECT_EQ(ads->bannerCalls.front(), "hide");
    AdvertisementUtils::advertisementManager = AdvertisementUtils::ManagerRef();
    ASSERT_TRUE(runUntilScene("Lobby"));
}

TEST_F(InGameCanvasTest, TheSceneChangeDropsThePanelsDataAndReleasesThePicture) {
    start({record<StroyGamePlayData>("一", Cafe), record<PuzzleGamePlayData>("二", Blossom)});
    canvas()->SetNextData();  // leave while the transition runs
    TestPanel* a = panel("PanelA");
    scenes().ChangeScene(SceneManager::LobbyScene);
    // The panel belongs to the in-game scene, so its calls are read before runUntilScene moves on
    // to the lobby.
    ASSERT_EQ(a->calls.back().what, "SetData");
    EXPECT_EQ(a->calls.back().data, nullptr);
    // The change comes in mid-wipe, when two pictures are held; the one in the overlay has to be
    // let go as well as the main one.
    EXPECT_EQ(held(Cafe), 0);
    EXPECT_EQ(held(Blossom), 0);
    ASSERT_TRUE(runUntilScene("Lobby"));
}

TEST_F(InGameCanvasTest, WithoutRecordsTheFirstAdvanceGoesToTheEndGameScene) {
    bootToLobby();
    useRecords({});
    source_->panels = {{"PanelA", true}};
    scenes().param.gameDataIndex = 0;
    // Entered by hand instead of through start(): the canvas leaves again at once, so its state
    // has to be caught while the frames run.
    scenes().ChangeScene(SceneManager::InGameScene);
    // -2 means not sampled yet; a sample is 0 or more, so the block that takes it runs a single
    // time.
    int32_t firstIndex = -2;
    std::string requested;
    // Starts as true, so the test fails if the canvas was not seen at all.
    bool panelGotRecord = true;
    ASSERT_TRUE(runUntil([&] {
        // The first advance moves curIndex to 0. With 0 records that is already past the end, so
        // the end-game scene is requested and no panel gets a record.
        if (InGameCanvas* c = canvas(); c && c->curIndex >= 0 && firstIndex == -2) {
            firstIndex = c->curIndex;
            requested = scenes().requestedScene;
            // Only the scene change's "drop your data".
            panelGotRecord = false;
            for (const TestPanel::Call& call : panel("PanelA")->calls) panelGotRecord |= call.data != nullptr;
        }
        return sceneName() == "EndGame" && !scenes().IsSceneChangeInProgress;
    }));
    EXPECT_EQ(firstIndex, 0);
    EXPECT_EQ(requested, SceneManager::EndGameScene);
    EXPECT_FALSE(panelGotRecord);
}

TEST_F(InGameCanvasTest, PanelsFinishingEveryRecordLeadToTheEndGameScene) {
    bootToLobby();
    useRecords({record<StroyGamePlayData>("一", Cafe), record<QuestionGamePlayData>("二", Blossom)});
    // The test makes no SetNextData call of its own; with the third flag set the panel finishes
    // the records it is given, and that moves the canvas on.
    source_->panels = {{"PanelA", true, true}};
    scenes().param.gameDataIndex = 0;
    scenes().ChangeScene(SceneManager::InGameScene);
    std::vector<std::string> titles;
    ASSERT_TRUE(runUntil([&] {
        // The condition is polled again and again, so a title is added only when it differs from
        // the last one. Two neighbouring records with the same title would count as one, hence the
        // different titles.
        if (canvas() && canvas()->curIndex >= 0 && (titles.empty() || titles.back() != canvas()->titleText->text()))
            titles.push_back(canvas()->titleText->text());
        return sceneName() == "EndGame";
    }));
    EXPECT_EQ(titles, (std::vector<std::string>{"一", "二"}));
}

TEST_F(InGameCanvasTest, TheAddStrengthButtonStaysHiddenAndInert) {
    start({record<StroyGamePlayData>("一", Cafe)});
    engine::Button* button = canvas()->addStrengthBtn.get();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    int clicks = 0;
    button->gameObject()->setActive(true);
    button->onClick().addListener([&] { ++clicks; });
    // Hiding once at the start would not be enough: after one more frame the button is off again
    // and the listener added from outside is removed.
    world_->runFrame();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_EQ(button->onClick().listenerCount(), 0u);
    button->gameObject()->setActive(true);
    // Pressed before another frame can hide it: with no listener left, nothing is counted.
    button->press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(InGameCanvasTest, TheSettingButtonOpensTheSettingsPopup) {
    start({record<StroyGamePlayData>("一", Cafe)});
    canvas()->settingBtn->press();
    // No frame runs in between, so the popup is there and active as soon as press returns.
    engine::GameObject* popup = engine::GameObject::findInScenes("SettingNotification", false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->activeInHierarchy());
}

TEST_F(InGameCanvasTest, LeavingTheLevelLiftsTheMediationManagersBannerBlock) {
    // Both settings are made before start() boots the game, so they are in force when the manager
    // is chosen, and they end with the test's scope.
    engine::ScopedSetting kind(AdvertisementUtils::ManagerSetting, "mediation");
    // No ad-profile service: refused at once on loopback.
    engine::ScopedSetting profile("ads.profile.host", "127.0.0.1:9");
    start({record<DressGamePlayData>("一", Cafe)});
    auto* mediation = dynamic_cast<GroMoreAdvertisementManager*>(AdvertisementUtils::Get());
    ASSERT_NE(mediation, nullptr);
    // Set by hand, so the outcome does not depend on whether the dress record blocked the banner
    // itself.
    mediation->bannerBlockedForLevel = true;
    engine::LogCapture log;
    scenes().ChangeScene(SceneManager::LobbyScene);
    // The block concerns this level only; left standing, it would carry over into whatever
    // follows.
    EXPECT_FALSE(mediation->bannerBlockedForLevel);
    EXPECT_TRUE(log.contains("banner_level_block_cleared"));
    ASSERT_TRUE(runUntilScene("Lobby"));
}

TEST_F(InGameCanvasTest, TheNextRecordsPanelPicturesDecodedAheadAreTakenNotDecodedAgain) {
    // Level 2 as shipped, with its own panels: record 1 dresses over its
    // chapter picture with the pictures of one atlas.
    bootToLobby();
    enter(1, SceneManager::InGameScene, "InGame");
    ASSERT_NE(canvas(), nullptr);
    // A guard on the shipped data: if this record were of another kind, the test would stop here
    // instead of failing later on a puzzling count.
    ASSERT_TRUE(std::dynamic_pointer_cast<DressGamePlayData>(
        scenes().totalGameData->oneGameDataArray.at(1).inGameData->baseGamePlayDataArray.at(1)));
    engine::PicturePrefetch& ahead = engine::PicturePrefetch::global();
    ahead.finish();
    // The prefetch is a shared instance and its count may already include earlier pictures, so
    // only the difference across the advance tells what this record took.
    const size_t before = ahead.served();
    canvas()->SetNextData();
    // The chapter picture and the dress atlas the panel loads as it starts.
    EXPECT_EQ(ahead.served() - before, 2u);
}
