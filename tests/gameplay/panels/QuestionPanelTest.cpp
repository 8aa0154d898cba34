// The question panel in the real in-game scene over the shipped question
// records: finds, ticks, the 1 s mask and the next question, the hint (paid
// with IQ or by an advert), forgiving margins and the wrong tap.
#include <limits>

#include "PanelFixture.h"
#include "ads/FakeAdvertisementManager.h"
#include "engine/ui/Image.h"
#include "gameplay/screens/GameplayHitArea.h"
#include "ui/ConfirmNotification.h"
#include "prompts/UIUtils.h"

namespace paneltest {
namespace {

const std::string Right = InGameQuestionPanel::RightEffectPath;
const std::string Mask = InGameQuestionPanel::ClickMaskEffectPath;
const std::string Wrong = UIUtils::WrongEffectPath;
const std::string Tips = UIUtils::TipsEffectPath;
const std::string TipsExplode = UIUtils::TipsExplodeEffectPath;

engine::Vector2 centreOf(engine::GameObject* o) {
    engine::Vector3 p = o->transform()->position();
    return {p.x, p.y};
}

class QuestionPanel : public PanelTest {
protected:
    // The cafe: question 1 with three spots, question 2 with two.
    void playCafe() { play({shipped<QuestionGamePlayData>(0, 1)}); }

    // Looked up afresh on each call, so after a question change it gives the new layout, or null
    // if none loaded. The panel must already exist.
    engine::GameObject* layout() { return questionPanel()->positionObj.get(); }
    std::vector<engine::GameObject*> spots() {
        engine::GameObject* l = layout();
        return l ? l->children() : std::vector<engine::GameObject*>{};
    }
    std::vector<std::string> uiSounds() {
        std::vector<std::string> names;
        for (const auto& s : oneShots(AudioSourceManager::UISoundIndex)) names.push_back(s.name);
        return names;
    }
    static size_t count(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(QuestionPanel, ThreeSpotsTickEachFindTheLastMasksOneSecondThenTheNextQuestionFollows) {
    playCafe();
    InGameQuestionPanel* panel = questionPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    ASSERT_NE(layout(), nullptr);
    EXPECT_EQ(layout()->name(), "QuestionPosition_01_1");
    EXPECT_EQ(layout()->parent(), canvas()->gameObject());
    run(3);  // the question typed out
    EXPECT_EQ(panel->questionText->text(), "咖啡馆里藏着三颗心，你能找到吗？");

    std::vector<engine::GameObject*> first = spots();
    ASSERT_EQ(first.size(), 3u);
    // A Ref tests false once its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> firstLayout = layout();
    for (size_t i = 0; i < 2; ++i) {
        // Earlier sounds may still be listed, so the count is compared with the one before the
        // tap.
        const size_t rights = count(uiSounds(), "right");
        tap(first[i]);
        EXPECT_FALSE(first[i]->activeSelf()) << "spot " << i;
        EXPECT_EQ(shownEffects(Right).size(), i + 1);
        EXPECT_EQ(count(uiSounds(), "right"), rights + 1) << "spot " << i;
        EXPECT_TRUE(shownEffects(Mask).empty());
        run(0.5);
    }
    tap(first[2]);
    EXPECT_EQ(shownEffects(Right).size(), 3u);
    // Input is masked for the second before the layout goes.
    ASSERT_EQ(shownEffects(Mask).size(), 1u);
    // Read just after the tap, so it can be a frame late; the 0.02 s tolerance covers one frame of
    // about 0.0167 s.
    const float maskFrom = now();
    EXPECT_NEAR(UIEffectManager::Instance->usingEffectDic.at(Mask).back()->closeTime, maskFrom + 1.0f, 0.02f);
    run(0.8);
    EXPECT_TRUE(firstLayout) << "the layout stays until the second is over";
    EXPECT_EQ(shownEffects(Right).size(), 3u);

    while (firstLayout && now() < maskFrom + 1.5f) frame();
    // The loop above ends when the layout goes or at 1.5 s, so a layout that stays fails here
    // instead of hanging the test. The tolerance is three frames.
    EXPECT_NEAR(now() - maskFrom, 1.0f, 0.05f);
    frame();
    EXPECT_FALSE(firstLayout);
    EXPECT_TRUE(shownEffects(Right).empty()) << "the ticks go with their layout";
    EXPECT_TRUE(shownEffects(Mask).empty());
    ASSERT_NE(layout(), nullptr);
    EXPECT_EQ(layout()->name(), "QuestionPosition_01_2");
    EXPECT_EQ(panel->curIndex, 1);
    run(3);
    EXPECT_EQ(panel->questionText->text(), "窗边还藏着两颗心，再找找看！");

    // The last find of the last question ends the record: the level is over.
    for (engine::GameObject* spot : spots()) {
        tap(spot);
        run(0.3);
    }
    // play() left one level with one record, so nothing follows the last question.
    EXPECT_TRUE(runUntilScene("EndGame")) << "scene " << sceneName();
}

TEST_F(QuestionPanel, SpotsAreInvisibleHitAreasGroupedUnderTheirLayout) {
    playCafe();
    for (engine::GameObject* spot : spots()) {
        auto* image = spot->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        // Alpha 0 hides the image while raycastTarget keeps it receiving taps.
        EXPECT_EQ(image->color(), engine::Color(0, 0, 0, 0)) << spot->name();
        EXPECT_TRUE(image->raycastTarget());
        auto* area = spot->getComponent<GameplayHitArea>();
        ASSERT_NE(area, nullptr);
        EXPECT_TRUE(area->IsRegistered());
        EXPECT_EQ(area->scope.get(), layout()->transform());
        // Grown by the edge expansion on every side.
        const float w = spot->rectTransform()->rect().width;
        // Negative padding widens the hit area. A spot 100 wide with an expansion of 0.2, for
        // example, would have -20 here.
        EXPECT_NEAR(image->raycastPadding().x, -w * GameplayHitArea::EdgeExpansion, 1e-3f);
    }
    EXPECT_EQ(GameplayHitArea::Groups.at(layout()->transform())->size(), 3u);
}

TEST_F(QuestionPanel, EditorShowKeepsTheSpotsVisible) {
    // Raised before play() so that it already holds when the layout is created; TearDown lowers it
    // again.
    QuestionItem::IsEditorShow = true;
    playCafe();
    for (engine::GameObject* spot : spots())
        EXPECT_GT(spot->getComponent<engine::Image>()->color().a, 0.0f) << spot->name();
}

TEST_F(QuestionPanel, ATapInASpotsMarginCountsOutsideEveryMarginItIsWrong) {
    playCafe();
    run(3);
    std::vector<engine::GameObject*> s = spots();
    const engine::Vector2 c = centreOf(s[0]);
    const float half = s[0]->rectTransform()->rect().width / 2;
    // The margin is a share of the full width, hence 2 * half. For a width of 100 and an expansion
    // of 0.2, say, half is 50 and the margin 20, so the cases on the right lie 46, 66 and 76 from
    // the centre. The offsets of 4 and 6 units keep the points off the borders, where rounding
    // could decide.
    const float margin = 2 * half * GameplayHitArea::EdgeExpansion;
    struct Case {
        const char* what;
        engine::Vector2 point;
        bool found;
    } cases[] = {
        {"inside the spot's own square, beside the heart", {c.x + half - 4, c.y}, true},
        {"right margin", {c.x + half + margin - 4, c.y}, true},
        {"beyond the margin", {c.x + half + margin + 6, c.y}, false},
        {"below, beyond the margin", {c.x, c.y - half - margin - 6}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The spot and curIndex are put back so that a find in one case does not carry into the
        // next.
        s[0]->setActive(true);
        questionPanel()->positionObj->getComponent<QuestionItem>()->curIndex = 0;
        run(1.2);  // any earlier wrong mark gone
        // Ticks of earlier cases may still be showing, so the check is on the increase; the wrong
        // mark has had time to go and is counted outright.
        const size_t ticks = shownEffects(Right).size();
        tapAt(k.point);
        EXPECT_EQ(!s[0]->activeSelf(), k.found);
        EXPECT_EQ(shownEffects(Right).size(), ticks + (k.found ? 1 : 0));
        EXPECT_EQ(shownEffects(Wrong).size(), k.found ? 0u : 1u);
    }
}

TEST_F(QuestionPanel, AHintAfterTwoFindsPointsAtTheThirdSpotAndChargesOncePerUse) {
    // Enough for two hints at 30: 100, then 70, then 40.
    userData().SetItemTotalForEconomy(ItemType::IQ, 100);
    playCafe();
    run(3);
    std::vector<engine::GameObject*> s = spots();
    tap(s[0]);
    // With the first two found, the third is the one spot left for the hint to choose.
    tap(s[1]);
    run(0.5);
    InGameQuestionPanel* panel = questionPanel();
    EXPECT_EQ(panel->tipsBtn->gameObject()->findChild("NumText")->getComponent<engine::Text>()->text(), "-30");

    tap(panel->tipsBtn->gameObject());
    // The charge falls at the tap, before the marker arrives.
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 70);
    ASSERT_EQ(shownEffects(Tips).size(), 1u);
    // The marker flies at 800 units per second from the button to the third spot.
    const engine::Vector2 from = centreOf(panel->tipsBtn->gameObject()), to = centreOf(s[2]);
    // Time is distance over speed: a spot 240 across and 320 up from the button is 400 units away,
    // so the flight takes 0.5 s. The extra 0.1 s below is six frames of slack.
    const float flight = std::hypot(to.x - from.x, to.y - from.y) / 800.0f;
    run(flight + 0.1);
    ASSERT_EQ(shownEffects(TipsExplode).size(), 1u);
    const engine::Vector2 burst = centreOf(shownEffects(TipsExplode)[0]);
    EXPECT_NEAR(burst.x, to.x, 2.0f);
    EXPECT_NEAR(burst.y, to.y, 2.0f);
    EXPECT_TRUE(s[2]->activeSelf()) << "a hint points, it does not find";

    run(1.0);
    tap(panel->tipsBtn->gameObject());
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 40) << "charged again for the second use";
}

TEST_F(QuestionPanel, AHintWithTooLittleIqIsPaidByAnAdvertWithoutCharging) {
    // Below the price of 30, so the tap offers an advert instead of charging.
    userData().SetItemTotalForEconomy(ItemType::IQ, 10);
    playCafe();
    run(3);
    tap(questionPanel()->tipsBtn->gameObject());
    ConfirmNotification* confirm = engine::GameObject::find("MasterCanvas")->getComponentInChildren<ConfirmNotification>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->contentText->text(), "当前剩余10，是否观看广告直接获得本次提示");
    // The marker must wait for the advert; asking alone gives no hint.
    EXPECT_TRUE(shownEffects(Tips).empty());
    confirm->confirmBtn->press();
    run(FakeAdvertisementManager::DefaultDelay + 0.2);
    EXPECT_EQ(shownEffects(Tips).size(), 1u);
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 10);
}

TEST_F(QuestionPanel, AHintWithEveryFindMadeOrNoLayoutDoesNothing) {
    // More than a hint costs, so an unchanged balance below comes from having no spot to point at,
    // not from being short of IQ.
    userData().SetItemTotalForEconomy(ItemType::IQ, 100);
    playCafe();
    run(3);
    // No spot left unfound (the layout's completion is kept from firing).
    for (engine::GameObject* spot : spots()) spot->setActive(false);
    tap(questionPanel()->tipsBtn->gameObject());
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 100);
    EXPECT_TRUE(shownEffects(Tips).empty());
}

TEST_F(QuestionPanel, ALayoutThatCannotLoadIsLoggedAndTheQuestionShowsWithoutSpots) {
    // A copy is edited, so the loaded record keeps its own layout reference. Cutting it to one
    // question leaves the broken reference as the one the panel meets.
    auto record = std::make_shared<QuestionGamePlayData>(*shipped<QuestionGamePlayData>(0, 1));
    record->questionDataArray.resize(1);
    record->questionDataArray[0].questionPosition = engine::AssetReference("Assets/AutoBundles/Prefab/GamePlay/Missing.prefab");
    // Capturing starts before play(), since the layout is loaded and the error logged while the
    // scene comes up.
    engine::LogCapture log;
    play({record});
    EXPECT_TRUE(log.contains(engine::LogLevel::Error,
                             "InGameQuestionPanel UpdateView error Assets/AutoBundles/Prefab/GamePlay/Missing.prefab"));
    EXPECT_EQ(layout(), nullptr);
    // A missing layout must not stop the question: its text still types out below.
    EXPECT_TRUE(questionPanel()->questionObj->activeSelf());
    run(3);
    EXPECT_EQ(questionPanel()->questionText->text(), record->questionDataArray[0].question);
}

TEST_F(QuestionPanel, LeavingTheLevelMidQuestionTakesTheTicksAndTheLayoutAlong) {
    playCafe();
    run(3);
    // The Ref shows whether the layout object is destroyed with the scene, not just hidden.
    engine::Ref<engine::GameObject> firstLayout = layout();
    tap(spots()[0]);
    ASSERT_EQ(shownEffects(Right).size(), 1u);
    scenes().ChangeScene(SceneManager::LobbyScene);
    ASSERT_TRUE(runUntilScene("Lobby"));
    frame();
    EXPECT_FALSE(firstLayout);
    EXPECT_TRUE(shownEffects(Right).empty()) << "no tick left over the lobby";
}

}  // namespace
}  // namespace paneltest
