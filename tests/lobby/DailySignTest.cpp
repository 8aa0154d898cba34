// The sign-in calendar on the real lobby: claims through the popup's button,
// the stored keys, the lobby's red dot and pulse, restarts and clock changes.
#include "lobby/EconomyPopupFixture.h"

#include <algorithm>

#include "core/Utils.h"

namespace lobbytest {
namespace {

using Progress = DailySignNotification::Progress;

// Plays the sign-in calendar by tapping the lobby's own buttons, then reads the outcome from the
// balances, the stored claim list and last-claim day, and the widgets on screen. The clock stands
// at 10:00 on 2026-12-18 and moves only when a test calls setDay; restart() rebuilds the lobby
// from the stored keys, so a claim has to survive in them. A claim takes the lowest step not yet
// in the list, however many days were missed, and the last-claim day bars a second one on the same
// day. The rule table calls Progress directly on hand-written keys.
TEST_F(EconomyPopupTest, FirstDayClaimGrantsTwentyStrengthAndStopsTheReminderAtOnce) {
    EXPECT_TRUE(redDotShown());
    EXPECT_TRUE(pulsing());
    const int32_t before = strength();
    DailySignNotification* sign = openSign();
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(popupShown("DailySignNotification"));
    EXPECT_EQ(claimLabel(), "领 取");
    EXPECT_FALSE(sign->doubleBtn->gameObject()->activeSelf());
    ASSERT_EQ(sign->gridLayoutGroupInit->itemObjList.size(), 7u);
    // Today's cell is drawn normal, every other one dark; the cells show the policy's rewards.
    const char* amounts[] = {"20", "10", "20", "20", "20", "30", "20"};
    for (int i = 0; i < 7; ++i) {
        auto* view = static_cast<DailySignNotification::DailyItemView*>(sign->gridLayoutGroupInit->GetItemInit(i));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->indexText->text(), "0" + std::to_string(i + 1));
        EXPECT_EQ(view->numText->text(), amounts[i]);
        EXPECT_FALSE(view->signedObj->activeSelf());
        EXPECT_EQ(view->bgImage->color() == DailySignNotification::DailyItemView::SetDarkColor, i != 0) << i;
        EXPECT_NE(view->iconImage->sprite(), nullptr);
    }

    tapClaim();
    EXPECT_EQ(strength(), before + 20);
    EXPECT_EQ(signDays(), std::vector<int32_t>{0});
    EXPECT_EQ(lastClaimDay(), 20261218);
    EXPECT_FALSE(redDotShown());
    EXPECT_FALSE(pulsing());
    // An inactive tween says nothing about the size it left behind, so the button's scale is
    // compared with its base value too.
    EXPECT_EQ(widget("SignBtn")->transform()->localScale(), lobby().dailySignButtonBaseScale);
    ASSERT_TRUE(popupShown("RewardNotification"));
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"+20", ""}));
    const auto& lines = scenes().uiGlobalSetting->rewardNotificationRandomContentArray;
    EXPECT_NE(std::find(lines.begin(), lines.end(), rewardContent()), lines.end());
    auto* view0 = static_cast<DailySignNotification::DailyItemView*>(sign->gridLayoutGroupInit->GetItemInit(0));
    EXPECT_TRUE(view0->signedObj->activeSelf());
    EXPECT_EQ(claimLabel(), "关 闭");

    // Nothing more today: the button now closes the popup and grants nothing.
    confirmReward();
    tapClaim();
    EXPECT_FALSE(popupShown("DailySignNotification"));
    EXPECT_EQ(strength(), before + 20);
    EXPECT_EQ(signDays(), std::vector<int32_t>{0});
}

TEST_F(EconomyPopupTest, SameDayTwiceIsRefusedAcrossARestartAndTheNextDayTakesTheNextStep) {
    openSign();
    tapClaim();
    restart();
    EXPECT_FALSE(redDotShown());
    const int32_t iqBefore = iq();
    openSign();
    EXPECT_EQ(claimLabel(), "关 闭");
    tapClaim();
    EXPECT_FALSE(popupShown("DailySignNotification"));
    EXPECT_EQ(signDays(), std::vector<int32_t>{0});

    // Three days later: nothing lost for the missed days, step 1 (10 IQ) is next.
    setDay(2026, 12, 21);
    restart();
    EXPECT_TRUE(redDotShown());
    openSign();
    EXPECT_EQ(claimLabel(), "领 取");
    tapClaim();
    EXPECT_EQ(iq(), iqBefore + 10);
    EXPECT_EQ(signDays(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(lastClaimDay(), 20261221);
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"", "+10"}));
}

TEST_F(EconomyPopupTest, SevenClaimsFinishTheCalendarForGood) {
    const int32_t s0 = strength(), q0 = iq();
    for (unsigned day = 0; day < 7; ++day) {
        // Runs over 18, 20, ... 30, so the last round (18 + 6 * 2) still falls in December.
        setDay(2026, 12, 18 + day * 2);  // every other day
        openSign();
        ASSERT_EQ(claimLabel(), "领 取") << day;
        tapClaim();
        confirmReward();
        tapClaim();  // "关 闭" closes until the next day
        ASSERT_FALSE(popupShown("DailySignNotification"));
    }
    // The seven amounts add up to 140: four steps of 20 in strength make 80, and 10 + 30 + 20 in
    // IQ make 60.
    EXPECT_EQ(strength(), s0 + 80);
    EXPECT_EQ(iq(), q0 + 60);
    EXPECT_EQ(signDays(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    setDay(2027, 2, 1);
    restart();
    EXPECT_FALSE(Progress::CanClaimToday(7));
    EXPECT_FALSE(redDotShown());
    openSign();
    EXPECT_EQ(claimLabel(), "关 闭");
    tapClaim();
    EXPECT_EQ(strength(), s0 + 80);
}

TEST_F(EconomyPopupTest, ARewardAtTheCapIsStillClaimedWithTheCapMessage) {
    // At 9999 none of the 20 strength fits. The claim still uses up step 0 and today, and a single
    // toast takes the place of the reward popup.
    userData().SetItemTotalForEconomy(ItemType::Strength, 9999);
    openSign();
    tapClaim();
    EXPECT_EQ(strength(), 9999);
    EXPECT_EQ(signDays(), std::vector<int32_t>{0});
    EXPECT_FALSE(popupShown("RewardNotification"));
    EXPECT_EQ(toasts(), std::vector<std::string>{"固定赠送资源已达9999上限"});
    EXPECT_FALSE(redDotShown());
}

// The rules over stored values, with the clock at 2026-12-18 unless a case moves it.
TEST_F(EconomyPopupTest, CalendarRulesOverStoredValues) {
    struct Case {
        const char* what;
        std::vector<int32_t> signDay;
        int32_t lastClaimDay;
        int firstDayOffset;  // first start, days before today
        unsigned today;      // day of December 2026
        bool claimable;
        int next;
        // Value of the last-claim key once the rules have run; it differs from the one put in only
        // where an older save turns out to be signed today.
        int32_t lastClaimAfter;
    };
    // The next step is the lowest of 0 to 6 missing from the list, so {0, 9, -1, 1, 7} gives 2. A
    // claim needs today to be later than the last-claim day: after a claim on the 18th, the 15th
    // is refused and the 19th accepted. With no last-claim day the list is read as day offsets:
    // {0, 1, 3} with a first start 3 days ago holds today's offset, so today is filled in as
    // claimed, while a start 2 or 30 days ago leaves it claimable.
    const Case cases[] = {
        {"fresh", {}, 0, 0, 18, true, 0, 0},
        {"claimed today", {0}, 20261218, 0, 18, false, 1, 20261218},
        {"gap of days", {0}, 20261218, 5, 21, true, 1, 20261218},
        {"clock moved back", {0, 1}, 20261218, 5, 15, false, 2, 20261218},
        {"clock past the stored day again", {0, 1}, 20261218, 5, 19, true, 2, 20261218},
        {"out-of-range steps ignored", {0, 9, -1, 1, 7}, 20261201, 20, 18, true, 2, 20261201},
        {"all seven", {6, 5, 4, 3, 2, 1, 0}, 20261201, 20, 18, false, 7, 20261201},
        // Older saves: day offsets since the first start and no last-claim day.
        {"older save signed today", {0, 1, 3}, 0, 3, 18, false, 2, 20261218},
        {"older save not signed today", {0, 1, 3}, 0, 2, 18, true, 2, 0},
        {"older save first start long ago", {0, 1, 3}, 0, 30, 18, true, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setDay(2026, 12, c.today);
        const int32_t first = Utils::GetCurrentTimeStamp() - c.firstDayOffset * 86400;
        // All three keys are rewritten for each case, because the rules may have stored a
        // last-claim day in the one before.
        userData().SetKey<std::vector<int32_t>>(UserDataKey::DailySign_SignDay, c.signDay);
        userData().SetKey<int32_t>(UserDataKey::DailySign_LastClaimDay, c.lastClaimDay);
        userData().SetKey<int32_t>(UserDataKey::DailySign_FirstDay, first);
        EXPECT_EQ(Progress::CanClaimToday(7), c.claimable);
        EXPECT_EQ(Progress::GetNextRewardIndex(c.signDay, 7), c.next);
        EXPECT_EQ(lastClaimDay(), c.lastClaimAfter);
        EXPECT_EQ(signDays(), c.signDay);  // stored indices stay as they are
    }
    // No list at all counts as nothing claimed, a negative step count gives 0, and a finished
    // calendar returns the count itself, here 2.
    EXPECT_EQ(Progress::GetNextRewardIndex(std::nullopt, 7), 0);
    EXPECT_EQ(Progress::GetNextRewardIndex(std::vector<int32_t>{0}, -3), 0);
    EXPECT_EQ(Progress::GetNextRewardIndex(std::vector<int32_t>{0, 1}, 2), 2);
}

TEST_F(EconomyPopupTest, OlderSaveSignedTodayBecomesClaimableTomorrowThroughThePopup) {
    userData().SetKey<std::vector<int32_t>>(UserDataKey::DailySign_SignDay, {0, 1, 3});
    userData().SetKey<int32_t>(UserDataKey::DailySign_LastClaimDay, 0);
    userData().SetKey<int32_t>(UserDataKey::DailySign_FirstDay, Utils::GetCurrentTimeStamp() - 3 * 86400);
    // The keys were written under a running lobby; the restart makes it start from them, and the
    // last-claim day is then filled in before the popup is opened.
    restart();
    EXPECT_FALSE(redDotShown());
    EXPECT_EQ(lastClaimDay(), 20261218);
    setDay(2026, 12, 19);
    restart();
    EXPECT_TRUE(redDotShown());
    const int32_t s0 = strength();
    openSign();
    tapClaim();
    EXPECT_EQ(strength(), s0 + 20);  // step 2
    // The new step is appended, so the list is not kept sorted.
    EXPECT_EQ(signDays(), (std::vector<int32_t>{0, 1, 3, 2}));
}

}  // namespace
}  // namespace lobbytest
