/*
 * Pins down the value rules of RewardAdRequest: the name is trimmed at both ends and replaced by a
 * default when nothing is left, and the amount is raised to at least one. Equality works on the
 * values after that clean-up, and FindIn picks a request out of a mixed parameter list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/RewardAdRequest.h"

namespace {

TEST(RewardAdRequest, NamesAreTrimmedOrDefaultedAndAmountsAtLeastOne) {
    struct Case {
        std::optional<std::string> name;
        int amount;
        std::string expectedName;
        int expectedAmount;
    };
    // For instance, no name with -5 gives the default name and 1, while an amount of 3 is kept.
    const Case cases[] = {
        {"  体力  ", 0, "体力", 1},
        {std::nullopt, -5, "游戏奖励", 1},
        {"", 3, "游戏奖励", 3},
        {" \t\r\n ", 2, "游戏奖励", 2},
        {"\u3000提示点\u3000", 40, "提示点", 40},    // ideographic spaces
        {"\u00A0相册 解锁\u2003", 1, "相册 解锁", 1},  // inner space kept
        {"\u3000\u3000", 7, "游戏奖励", 7},
        {"Gold", INT32_MIN, "Gold", 1},
        {"体力", 20, "体力", 20},
    };
    for (const Case& c : cases) {
        const RewardAdRequest request(c.name, c.amount);
        EXPECT_EQ(request.RewardName(), c.expectedName) << c.expectedName;
        EXPECT_EQ(request.RewardAmount(), c.expectedAmount) << c.expectedName;
    }
    EXPECT_EQ(RewardAdRequest(nullptr, 0).RewardName(), "游戏奖励");
}

TEST(RewardAdRequest, EqualWhenAmountAndExactNameAre) {
    EXPECT_EQ(RewardAdRequest(" 体力", 20), RewardAdRequest("体力 ", 20));
    EXPECT_NE(RewardAdRequest("体力", 20), RewardAdRequest("体力", 21));
    EXPECT_NE(RewardAdRequest("gold", 1), RewardAdRequest("Gold", 1));  // case counts
    EXPECT_EQ(RewardAdRequest(std::nullopt, 0), RewardAdRequest::Default);
    EXPECT_EQ(RewardAdRequest("游戏奖励", 1), RewardAdRequest::Default);
    EXPECT_EQ(RewardAdRequest::Default.RewardName(), RewardAdRequest::DefaultRewardName);
    EXPECT_EQ(RewardAdRequest::Default.RewardAmount(), RewardAdRequest::DefaultRewardAmount);
}

TEST(RewardAdRequest, FindInTakesTheFirstRequestOrTheDefault) {
    // Comparing addresses shows that Default itself is returned, not an equal copy.
    EXPECT_EQ(&RewardAdRequest::FindIn({}), &RewardAdRequest::Default);
    // A loose name and number do not count as a request.
    EXPECT_EQ(&RewardAdRequest::FindIn({std::string("体力"), 20}), &RewardAdRequest::Default);
    const IAdvertisementManager::ParamArray params{7, RewardAdRequest("提示点", 40), RewardAdRequest("体力", 20)};
    EXPECT_EQ(RewardAdRequest::FindIn(params), RewardAdRequest("提示点", 40));
    // A request can also be passed by shared pointer. The result then refers to the pointed-to
    // object, which shared keeps alive here; an empty pointer is passed over.
    auto shared = std::make_shared<const RewardAdRequest>("相册解锁", 1);
    EXPECT_EQ(&RewardAdRequest::FindIn({shared}), shared.get());
    EXPECT_EQ(&RewardAdRequest::FindIn({std::shared_ptr<const RewardAdRequest>()}), &RewardAdRequest::Default);
}

}  // namespace
