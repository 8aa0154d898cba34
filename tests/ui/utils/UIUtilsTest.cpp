/*
 * Checks what the interface helpers do to the player's balance, to advert requests and to running
 * animations. A hint is paid for when the balance covers it; otherwise a confirm dialog leads to
 * an advert, and only a successful one unlocks the hint, without charging. The animation helpers
 * return handles that FinishTween can end, while hint and wrong-tap effects are tracked by the
 * effect manager together with a mask that blocks taps. Most animation checks use wide bounds in
 * mid-course and exact values at the ends.
 */
#include "UtilsFixture.h"
#include "economy/ResourceEconomyPolicy.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "prompts/UIUtils.h"

namespace utilstest {

using CallBackType = IAdvertisementManager::CallBackType;

TEST_F(UtilsTest, TipsOnceChargesWhenTheBalanceCoversThePrice) {
    userData_->SetItemTotalForEconomy(ItemType::IQ, 60);
    int unlocked = 0;
    // True means unlocked on the spot: the action has already run when the call returns, with no
    // frame in between, and 60 - 50 leaves 10.
    EXPECT_TRUE(UIUtils::TryShowTipsOnce({ItemType::IQ, 50}, [&] { ++unlocked; }));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(userData_->GetItem(ItemType::IQ), 10);
    EXPECT_TRUE(ads_->requests.empty());
    // Exactly the price is enough; an absent action is skipped.
    EXPECT_TRUE(UIUtils::TryShowTipsOnce({ItemType::IQ, 10}, nullptr));
    EXPECT_EQ(userData_->GetItem(ItemType::IQ), 0);
}

TEST_F(UtilsTest, TipsOnceWithTooLittleOffersAnAdvertThatUnlocksWithoutCharging) {
    userData_->SetItemTotalForEconomy(ItemType::IQ, 20);
    int unlocked = 0;
    // False means only that nothing is unlocked yet; the action is kept and runs later if the
    // advert succeeds.
    EXPECT_FALSE(UIUtils::TryShowTipsOnce({ItemType::IQ, 30}, [&] { ++unlocked; }));
    ConfirmNotification* confirm = canvas_->getComponentInChildren<ConfirmNotification>();
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(confirm->gameObject()->activeSelf());
    EXPECT_EQ(confirm->contentText->text(), "当前剩余20，是否观看广告直接获得本次提示");
    EXPECT_EQ(unlocked, 0);
    tap(confirm->confirmBtn->gameObject());
    frame();
    ASSERT_EQ(ads_->requests.size(), 1u);
    // The request carries the full price of 30 and not the missing 10, together with the item's
    // display name.
    EXPECT_EQ(ads_->requests[0], RewardAdRequest("提示点", 30));
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(userData_->GetItem(ItemType::IQ), 20);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(UtilsTest, EveryAdvertFailureShowsTheToastAndGrantsNothing) {
    struct Case {
        const char* name;
        std::optional<CallBackType> result;  // none: no ad manager
    };
    for (const Case& c : {Case{"fail", CallBackType::Fail}, Case{"skip", CallBackType::Skip}, Case{"no manager", {}}}) {
        SCOPED_TRACE(c.name);
        if (c.result) {
            AdvertisementUtils::advertisementManager = AdvertisementUtils::ManagerRef(ads_);
            ads_->result = *c.result;
        } else {
            // An empty reference means there is no advert manager, which must end in the same
            // toast as a failed advert.
            AdvertisementUtils::advertisementManager = AdvertisementUtils::ManagerRef();
        }
        // All three rounds run in one world, so the balance is set anew each time.
        userData_->SetItemTotalForEconomy(ItemType::IQ, 5);
        int unlocked = 0;
        EXPECT_FALSE(UIUtils::TryShowTipsOnce({ItemType::IQ, 30}, [&] { ++unlocked; }));
        auto* confirm = canvas_->getComponentInChildren<ConfirmNotification>();
        ASSERT_NE(confirm, nullptr);
        tap(confirm->confirmBtn->gameObject());
        frame();
        EXPECT_EQ(unlocked, 0);
        EXPECT_EQ(userData_->GetItem(ItemType::IQ), 5);
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), "观看广告获取奖励失败");
        // A toast left from this round would satisfy the toast check of the next one, so they have
        // to run out first.
        run(3);  // toasts gone
    }
}

TEST_F(UtilsTest, AdvertConfirmWithoutRequestUsesTheDefault) {
    int granted = 0;
    UIUtils::ShowRewardAdConfirm("看广告？", [&] { ++granted; });
    auto* confirm = canvas_->getComponentInChildren<ConfirmNotification>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->contentText->text(), "看广告？");
    tap(confirm->confirmBtn->gameObject());
    frame();
    ASSERT_EQ(ads_->requests.size(), 1u);
    EXPECT_EQ(ads_->requests[0], RewardAdRequest::Default);
    EXPECT_EQ(granted, 1);
    // The policy form with neither request nor action.
    UIUtils::ShowRewardAdConfirmPolicy("再看？", nullptr, nullptr);
    // The dialog object is reused, so the earlier pointer still reaches its button. The absent
    // action is passed over without a failure toast.
    tap(confirm->confirmBtn->gameObject());
    frame();
    ASSERT_EQ(ads_->requests.size(), 2u);
    EXPECT_EQ(ads_->requests[1], RewardAdRequest::Default);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(UtilsTest, ItemNames) {
    EXPECT_EQ(UIUtils::GetItemTypeName(ItemType::Strength), "体力");
    EXPECT_EQ(UIUtils::GetItemTypeName(ItemType::IQ), "提示点");
    // A type with no name of its own falls back to the IQ name instead of giving an empty text.
    EXPECT_EQ(UIUtils::GetItemTypeName(static_cast<ItemType>(7)), "提示点");
}

TEST_F(UtilsTest, TypedTextOfThirtyCharactersLastsTwoSeconds) {
    engine::GameObject* label = engine::GameObject::createUI("Label", canvas_);
    auto* text = label->addComponent<engine::Text>();
    text->setText("old");
    const std::string str = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    // Length is counted in UTF-16 units: each of these characters is one unit but three bytes in
    // UTF-8, so the string has 30 units and 90 bytes. At 15 characters a second this gives 2 s.
    ASSERT_EQ(UIUtils::Utf16Length(str), 30u);
    engine::Sequence sequence = UIUtils::DoText(*text, str);
    // The old text and the opacity are cleared by the call itself, before a frame has run.
    EXPECT_EQ(text->text(), "");
    EXPECT_FLOAT_EQ(text->color().a, 0);
    EXPECT_FLOAT_EQ(sequence.duration(), 2.0f);
    run(1.0);
    EXPECT_GT(text->text().size(), 0u);
    EXPECT_LT(text->text().size(), str.size());
    EXPECT_GT(text->color().a, 0.3f);
    EXPECT_LT(text->color().a, 0.9f);
    // Goes 0.05 s, three frames, past the end, so that rounding of frame times cannot leave the
    // sequence unfinished.
    run(1.05);
    EXPECT_EQ(text->text(), str);
    EXPECT_FLOAT_EQ(text->color().a, 1);
    EXPECT_FALSE(sequence.isActive());
}

// 15 characters a second, evenly: not most of the text in the first second.
TEST_F(UtilsTest, TypedTextRevealsFifteenCharactersASecond) {
    engine::GameObject* label = engine::GameObject::createUI("Label", canvas_);
    auto* text = label->addComponent<engine::Text>();
    const std::string str = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    engine::Sequence sequence = UIUtils::DoText(*text, str);
    struct Step {
        double at;  // seconds since the start
        int shown;  // characters (7.5 and 22.5 round to even)
    };
    double elapsed = 0;
    for (const Step& step : {Step{0.5, 8}, Step{1.0, 15}, Step{1.5, 22}, Step{2.0, 30}}) {
        // The listed times are absolute, so only the difference to the previous step is run.
        run(step.at - elapsed);
        elapsed = step.at;
        const int shown = static_cast<int>(UIUtils::Utf16Length(text->text()));
        // One character of tolerance covers the rounding at the halves and small shifts in frame
        // time.
        EXPECT_NEAR(shown, step.shown, 1) << "at " << step.at << " s";
    }
}

TEST_F(UtilsTest, FadesStartFromTheOppositeEndAndFinishTweenStopsThem) {
    engine::GameObject* object = engine::GameObject::createUI("Faded", canvas_);
    auto* image = object->addComponent<engine::Image>();
    image->setColor({0.2f, 0.4f, 0.6f, 0.5f});
    // A fade to 0 starts at full opacity whatever the image had before, so the 0.5 set above is
    // replaced by 1.
    engine::Tween out = UIUtils::DoFade(*image, 0, 1);
    EXPECT_FLOAT_EQ(image->color().a, 1);
    EXPECT_FLOAT_EQ(image->color().g, 0.4f);  // colour kept
    // With true the tween jumps to its end value. Once it is over, a second call has nothing to
    // stop and returns false.
    EXPECT_TRUE(UIUtils::FinishTween(out, true));
    EXPECT_FLOAT_EQ(image->color().a, 0);
    EXPECT_FALSE(UIUtils::FinishTween(out, true));

    auto* group = object->addComponent<engine::CanvasGroup>();
    engine::Tween in = UIUtils::DoFade(*group, 0.8f, 1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    run(0.5);
    // With false the value stays where it was: halfway through a fade to 0.8 that is about 0.4,
    // and the bounds leave room for easing.
    EXPECT_TRUE(UIUtils::FinishTween(in, false));
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.7f);
    // A handle that was never given a tween is accepted and reported as nothing to finish.
    engine::Tween none;
    EXPECT_FALSE(UIUtils::FinishTween(none, true));
}

TEST_F(UtilsTest, StarTwinklesForever) {
    engine::GameObject* object = engine::GameObject::createUI("Star", canvas_);
    auto* image = object->addComponent<engine::Image>();
    engine::Sequence star = UIUtils::DoStar(*image);
    EXPECT_FLOAT_EQ(image->color().a, 0);
    // One loop: delay up to 0.5 s plus two fades of 0.1 to 1 s.
    EXPECT_GE(star.duration(), 0.2f);
    // The longest loop is 0.5 + 2 × 1 = 2.5 s and the shortest 2 × 0.1 = 0.2 s.
    EXPECT_LE(star.duration(), 2.5f);
    // Even at 2.5 s a loop, 6 s hold two full loops, so the count below holds for whatever random
    // times were drawn.
    run(6);
    EXPECT_TRUE(star.isActive());
    EXPECT_GE(star.completedLoops(), 2);
    // An endless sequence does not stop by itself, so its handle has to be kept and ended like
    // this.
    EXPECT_TRUE(UIUtils::FinishTween(star, true));
}

TEST_F(UtilsTest, HintFlightOfFourHundredUnitsLastsHalfASecondWithTapsBlocked) {
    int taps = 0;
    engine::GameObject* spot = engine::GameObject::createUI("Spot", layer_);
    spot->rectTransform()->setSizeDelta({300, 300});
    spot->addComponent<engine::Image>();
    spot->addComponent<engine::Button>()->onClick().addListener([&] { ++taps; });
    // Shows that the spot can be hit at all; otherwise an unchanged count later would not prove
    // that the mask blocks taps.
    tap(spot);
    ASSERT_EQ(taps, 1);

    const size_t soundsBefore = uiSoundCount();
    const float start = now();
    UIUtils::ShowTipsEffect({300, 700, 0}, {300, 1100, 0});
    const auto& flights = effects_->usingEffectDic.at(UIUtils::TipsEffectPath);
    ASSERT_EQ(flights.size(), 1u);
    // Holds a share of the marker, because it is dropped from the list in use when the flight ends
    // and is still examined after that.
    std::shared_ptr<EffectData> marker = flights.front();
    EXPECT_NEAR(marker->closeTime - start, 0.5f, 1e-4);
    const auto& masks = effects_->usingEffectDic.at(UIUtils::ClickMaskEffectPath);
    ASSERT_EQ(masks.size(), 1u);
    // The mask ends with the marker, so taps are blocked for exactly as long as the flight lasts.
    EXPECT_FLOAT_EQ(masks.front()->closeTime, marker->closeTime);
    EXPECT_FLOAT_EQ(marker->rectTransform->position().x, 300);
    EXPECT_FLOAT_EQ(marker->rectTransform->position().y, 700);

    run(0.25);
    // In flight (default easing: past the middle at half time).
    EXPECT_GT(marker->rectTransform->position().y, 800);
    EXPECT_LT(marker->rectTransform->position().y, 1090);
    // The spot lies in the middle of the canvas, so this tap would be counted if nothing covered
    // it.
    tapCentre();
    EXPECT_EQ(taps, 1);  // blocked
    run(0.25);
    // The two quarters add up to the full half second; one more frame makes sure the expired
    // effects are cleared and the burst has started.
    frame();
    EXPECT_FALSE(marker->gameObject->activeSelf());
    EXPECT_TRUE(effects_->usingEffectDic.at(UIUtils::ClickMaskEffectPath).empty());
    const auto& bursts = effects_->usingEffectDic.at(UIUtils::TipsExplodeEffectPath);
    ASSERT_EQ(bursts.size(), 1u);
    // The burst appears at the target height of 1100, where the flight ended.
    EXPECT_FLOAT_EQ(bursts.front()->rectTransform->position().y, 1100);
    ASSERT_EQ(uiSoundCount(), soundsBefore + 1);
    tap(spot);
    EXPECT_EQ(taps, 2);
}

TEST_F(UtilsTest, WrongTapShowsTheCrossAtThePointerAndBlocksTapsMeanwhile) {
    int taps = 0;
    engine::GameObject* spot = engine::GameObject::createUI("Spot", layer_);
    spot->rectTransform()->setSizeDelta({300, 300});
    spot->addComponent<engine::Image>();
    spot->addComponent<engine::Button>()->onClick().addListener([&] {
        ++taps;
        // Called from inside the click handler, because the cross takes its place from the pointer
        // of the tap being handled.
        UIUtils::OnWrongBtnClick();
    });
    const size_t soundsBefore = uiSoundCount();
    tap(spot);
    ASSERT_EQ(taps, 1);
    const auto& wrongs = effects_->usingEffectDic.at(UIUtils::WrongEffectPath);
    ASSERT_EQ(wrongs.size(), 1u);
    const auto& masks = effects_->usingEffectDic.at(UIUtils::ClickMaskEffectPath);
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_FLOAT_EQ(masks.front()->closeTime, wrongs.front()->closeTime);
    // At the pointer: the tap went to the spot's centre (canvas centre).
    EXPECT_NEAR(wrongs.front()->rectTransform->position().x, 540, 1);
    EXPECT_NEAR(wrongs.front()->rectTransform->position().y, 960, 1);
    // A lower bound, so the test leaves open how many sounds a wrong tap plays.
    EXPECT_GE(uiSoundCount(), soundsBefore + 1);
    tapCentre();
    EXPECT_EQ(taps, 1);  // blocked
    // The life time is read from the effect before the frames run, since the list entry may be
    // gone afterwards. The extra 0.1 s, six frames, lets the mask disappear as well.
    run(wrongs.front()->effectItem->lifeTime + 0.1);
    tap(spot);
    EXPECT_EQ(taps, 2);
}

}  // namespace utilstest
