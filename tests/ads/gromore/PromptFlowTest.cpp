// The advert prompts the lobby and the hint prompt use (UIUtils), over the
// mediation manager and the simulated SDK: confirm, watch, and the grant or
// the failure toast.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "ads/RewardAdRequest.h"
#include "prompts/UIUtils.h"
#include "ui/ConfirmNotification.h"
#include "ui/MessageNotification.h"

namespace {

const std::string Tag = "CSJ_INTEGRATION ";

std::vector<std::string> toasts() {
    std::vector<std::string> out;
    if (MessageNotification* popup = MessageNotification::Instance.get())
        for (const auto& item : popup->Items())
            if (item->gameObject && item->gameObject->activeSelf()) out.push_back(item->text->text());
    return out;
}

TEST(GroMorePrompts, StrengthOfferGrantsOnlyAfterAWatchedVideo) {
    struct Case {
        const char* play;
        bool granted;
        std::string resultLine;
    } cases[] = {
        {"complete", true, Tag + "reward_callback result=Success name=体力 amount=20 request=1"},
        {"skip", false, Tag + "reward_callback result=Skip name=体力 amount=20 request=1"},
        {"close", false, Tag + "reward_callback result=Fail name=体力 amount=20 request=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.play", c.play}}));
        ASSERT_TRUE(ads.runUntilReadyAndCached());
        int granted = 0;
        const RewardAdRequest strength("体力", 20);
        UIUtils::ShowRewardAdConfirmPolicy("观看广告可获得20体力", [&] { ++granted; }, &strength);
        engine::GameObject* popup = engine::GameObject::find("ConfirmNotification");
        ASSERT_NE(popup, nullptr);
        popup->getComponent<ConfirmNotification>()->confirmBtn->press();
        // The preloaded default video does not fit 体力/20: a new load, the waiting popup, then the video.
        EXPECT_TRUE(ads.hasLine(Tag + "reward_cached_descriptor_mismatch cachedName=游戏奖励 cachedAmount=1 "
                                      "requestedName=体力 requestedAmount=20"));
        EXPECT_TRUE(ads.waitingPopupShown());
        ASSERT_TRUE(ads.runUntil([&] { return ads.countLines(Tag + "reward_callback ") == 1; }, 40));
        EXPECT_TRUE(ads.hasLine(c.resultLine));
        EXPECT_EQ(granted, c.granted ? 1 : 0);
        const auto shown = toasts();
        EXPECT_EQ(!shown.empty() && shown.back() == "观看广告获取奖励失败", !c.granted);
    }
}

}  // namespace
