// The reward popup over the real lobby.
#include "lobby/EconomyPopupFixture.h"

#include <algorithm>

namespace lobbytest {
namespace {

// Nothing closes the popup between the cases, so each one also proves that the cells of the case
// before are overwritten: {0, 40} after {20, 0} must clear "+20".
TEST_F(EconomyPopupTest, RewardCellsShowOnlyNonZeroAmounts) {
    struct Case {
        int32_t strength, iq;
        const char* strengthCell;
        const char* iqCell;
    };
    // A cell is left empty only for exactly 0. Other amounts get a plus sign in front, even a
    // negative one, so -3 reads "+-3".
    const Case cases[] = {{20, 0, "+20", ""}, {0, 40, "", "+40"}, {5, 7, "+5", "+7"}, {0, 0, "", ""}, {-3, 0, "+-3", ""}};
    for (const Case& c : cases) {
        RewardNotification* popup = RewardNotification::Open(c.strength, c.iq, "礼包领取成功");
        ASSERT_NE(popup, nullptr);
        world_->runFrame();
        EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{c.strengthCell, c.iqCell})) << c.strength << " " << c.iq;
        EXPECT_EQ(rewardContent(), "礼包领取成功");
    }
    // The typed forms put the amount in the cell of the type.
    auto* popup = NotificationManager::ShowNotification<RewardNotification>(RewardNotification::PrefabPath);
    // Called on the popup already open: 30 IQ fills only the second cell, and the 12 Strength that
    // follow must empty it again.
    popup->ShowNotification(ItemType::IQ, 30, "", nullptr);
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"", "+30"}));
    popup->ShowNotification(CostData{ItemType::Strength, 12}, "x", nullptr);
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"+12", ""}));
    // The group button is hidden wherever the template has one.
    EXPECT_FALSE(popupObject("RewardNotification")->findByPath("Panel/AddGroupBtn")->activeSelf());
}

// Follows one popup through three openings. The second replaces the first before it is confirmed,
// and the third is made from inside the second's action.
TEST_F(EconomyPopupTest, ShowingAgainReplacesAmountsContentAndActionWhichRunsAfterHiding) {
    int first = 0, second = 0;
    RewardNotification::Open(20, 0, "第一次", [&] { ++first; });
    RewardNotification::Open(0, 40, "", [&] {
        ++second;
        // The popup is hidden before its action runs. With the order reversed, hiding would also
        // close the popup that the action opens next.
        EXPECT_FALSE(popupShown("RewardNotification"));
        // The action may open the popup again.
        RewardNotification::Open(0, 10, "再来一次");
    });
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"", "+40"}));
    const auto& lines = scenes().uiGlobalSetting->rewardNotificationRandomContentArray;
    // Empty content is replaced by one of the configured lines; any of them passes, as the pick is
    // random.
    EXPECT_NE(std::find(lines.begin(), lines.end(), rewardContent()), lines.end());
    const size_t sounds = AudioSourceManager::Source(AudioSourceManager::UISoundIndex)->channel()->oneShotCount();
    confirmReward();
    // The replaced action is dropped, not queued behind the new one.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_GT(AudioSourceManager::Source(AudioSourceManager::UISoundIndex)->channel()->oneShotCount(), sounds);
    ASSERT_TRUE(popupShown("RewardNotification"));
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"", "+10"}));
    EXPECT_EQ(rewardContent(), "再来一次");
    confirmReward();  // no action this time
    EXPECT_FALSE(popupShown("RewardNotification"));
    // The third opening passed no action, so confirming it must not run the second one again.
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace lobbytest
