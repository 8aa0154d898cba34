/*
 * Checks the rules that ResourceEconomyPolicy applies to balances, levels and configuration
 * records. The pure functions run from tables of inputs and expected results. The Apply functions
 * get records whose values differ from the policy's and change them in place; three of the tests
 * apply them twice to show that the result stays put. Helpers in the unnamed namespace build those
 * records and compare them with the policy's numbers, so both passes meet the same expectations.
 * The last test leaves the policy alone and reads two of the record types from JSON.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/ResourceEconomyPolicy.h"
#include "engine/binding/Binding.h"

namespace {

// The int32 limits are inputs for which a plain 32-bit sum or difference would overflow, so those
// rows hold only if the policy guards its arithmetic.
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// op is a plain function pointer, so the three balance functions can share one table as long as
// they keep the same signature: balance first, amount second.
struct ArithmeticCase {
    const char* name;
    int32_t (*op)(int32_t, int32_t);
    int32_t current, amount, expected;
};

TEST(ResourceEconomyPolicy, ArithmeticTable) {
    using P = ResourceEconomyPolicy;
    // Fixed rewards stop at 9999 but do not pull a higher balance down: 9990 + 20 gives 9999,
    // while 12000 stays. Advertisement rewards pass 9999 and stop at the int32 maximum: 9990 + 20
    // gives 10010. Spending stops at 0: 10 - 30 gives 0. For all three, a negative balance counts
    // as 0 and a negative amount changes nothing, so -5 plus 10 gives 10.
    const ArithmeticCase cases[] = {
        {"fixed reward reaches the ceiling", &P::AddFixedReward, 9990, 20, 9999},
        {"fixed reward at the ceiling", &P::AddFixedReward, 9999, 20, 9999},
        {"fixed reward above the ceiling is kept", &P::AddFixedReward, 12000, 20, 12000},
        {"fixed reward on a negative balance", &P::AddFixedReward, -5, 10, 10},
        {"fixed reward of a negative amount", &P::AddFixedReward, 50, -10, 50},
        {"fixed reward at the int32 limit", &P::AddFixedReward, kIntMax, kIntMax, kIntMax},
        {"fixed reward of a huge amount", &P::AddFixedReward, 0, kIntMax, 9999},
        {"advert reward at the 32-bit limit", &P::AddAdvertisementReward, kIntMax - 100, 1000, kIntMax},
        {"advert reward above 9999", &P::AddAdvertisementReward, 9990, 20, 10010},
        {"advert reward both at the limit", &P::AddAdvertisementReward, kIntMax, kIntMax, kIntMax},
        {"advert reward on a negative balance", &P::AddAdvertisementReward, kIntMin, 20, 20},
        {"advert reward of a negative amount", &P::AddAdvertisementReward, 100, -20, 100},
        {"spend more than held", &P::Spend, 10, 30, 0},
        {"spend a negative cost", &P::Spend, 10, -5, 10},
        {"spend exactly what is held", &P::Spend, 20, 20, 0},
        {"spend from a negative balance", &P::Spend, kIntMin, kIntMax, 0},
        {"spend the lowest cost", &P::Spend, kIntMax, kIntMin, kIntMax},
    };
    for (const auto& c : cases) EXPECT_EQ(c.op(c.current, c.amount), c.expected) << c.name;
}

TEST(ResourceEconomyPolicy, ReplayAndFreeLevels) {
    struct Case {
        int32_t level, unlocked;
        bool replay;
    };
    // A replay needs 0 <= level < unlocked. Level 3 of 4 is one, level 4 of 4 is not, and -1 is
    // refused although it is below 4.
    const Case cases[] = {{0, 0, false}, {3, 4, true},  {-1, 4, false}, {4, 4, false},
                          {0, 1, true},  {5, 4, false}, {kIntMin, kIntMax, false}};
    for (const auto& c : cases)
        EXPECT_EQ(ResourceEconomyPolicy::IsReplay(c.level, c.unlocked), c.replay) << c.level << " of " << c.unlocked;

    // Level indexes count from 0, so 5 and 8 are the sixth and ninth levels. The range starts at
    // -1 to cover an index before the first level.
    for (int32_t i = -1; i <= 10; ++i)
        EXPECT_EQ(ResourceEconomyPolicy::IsFreeLevel(i), i == 5 || i == 8) << i;
}

void expectRecovery(const GlobalSetting::BaseData& d, int32_t max, int32_t second, int32_t num, bool bigger) {
    EXPECT_EQ(d.max, max);
    EXPECT_EQ(d.second, second);
    EXPECT_EQ(d.num, num);
    EXPECT_EQ(d.isCanBiggerThanMax, bigger);
}

// The recovery, cost and random values here differ from those expectPolicyGlobalSetting wants, so
// a value the policy forgot to set would fail. addData is the exception: its 15 IQ must come
// through unchanged.
GlobalSetting authoredGlobalSetting() {
    GlobalSetting g;
    g.strengthRecoverData = std::make_shared<GlobalSetting::BaseData>(GlobalSetting::BaseData{80, 60, 3, false});
    g.iqRecoverData = std::make_shared<GlobalSetting::BaseData>(GlobalSetting::BaseData{0, 0, 0, false});
    g.tipsCostData = std::make_shared<CostData>(CostData{ItemType::Strength, 5});
    g.puzzleCoseData = std::make_shared<CostData>(CostData{ItemType::Strength, 7});
    g.randomAddData = std::make_shared<GlobalSetting::RandomAddData>();
    g.randomAddData->randomNum = 50;
    g.randomAddData->addData = std::make_shared<CostData>(CostData{ItemType::IQ, 15});
    return g;
}

// The records are dereferenced without a check, so all of them must exist. A setting with missing
// records has to be checked field by field instead.
void expectPolicyGlobalSetting(const GlobalSetting& g) {
    expectRecovery(*g.strengthRecoverData, 100, 540, 1, true);
    expectRecovery(*g.iqRecoverData, 100, 1800, 1, true);
    EXPECT_EQ(*g.tipsCostData, (CostData{ItemType::IQ, 30}));
    EXPECT_EQ(*g.puzzleCoseData, (CostData{ItemType::IQ, 50}));
    EXPECT_EQ(g.randomAddData->randomNum, -1.0f);
    // The free-resource grant itself is not one of the policy's values.
    EXPECT_EQ(*g.randomAddData->addData, (CostData{ItemType::IQ, 15}));
}

// Each level starts at 99 IQ, which is wrong in currency and amount for paid and free levels
// alike. The numbered titles show later that the policy leaves the texts alone.
LobbyData lobbyWithLevels(size_t n) {
    LobbyData lobby;
    for (size_t i = 0; i < n; ++i) {
        auto level = std::make_shared<LobbyData::Data>();
        level->costData = std::make_shared<CostData>(CostData{ItemType::IQ, 99});
        level->titleStr = "level " + std::to_string(i);
        lobby.dataArray.push_back(level);
    }
    lobby.strengthAddData = std::make_shared<LobbyData::AddData>(LobbyData::AddData{5, 300});
    lobby.iqAddData = std::make_shared<LobbyData::AddData>();
    return lobby;
}

void expectPolicyDaily(const DailySignData& d) {
    // A failed ASSERT returns from this helper, not from the calling test. It is needed here
    // because the loop below indexes seven entries.
    ASSERT_EQ(d.dataArray.size(), 7u);
    const DailySignData::Data expected[] = {{ItemType::Strength, 20}, {ItemType::IQ, 10}, {ItemType::Strength, 20},
                                            {ItemType::IQ, 20},       {ItemType::Strength, 20}, {ItemType::IQ, 30},
                                            {ItemType::Strength, 20}};
    for (size_t i = 0; i < 7; ++i) {
        ASSERT_TRUE(d.dataArray[i]) << i;
        EXPECT_EQ(*d.dataArray[i], expected[i]) << i;
    }
}

}  // namespace

TEST(ResourceEconomyPolicy, GlobalSettingGetsThePolicyValuesAndApplyingTwiceChangesNothing) {
    GlobalSetting g = authoredGlobalSetting();
    ResourceEconomyPolicy::ApplyGlobalSetting(&g);
    expectPolicyGlobalSetting(g);
    // The second call starts from records that already hold the policy's values, so a step that
    // added to a value instead of setting it would show.
    ResourceEconomyPolicy::ApplyGlobalSetting(&g);
    expectPolicyGlobalSetting(g);
}

TEST(ResourceEconomyPolicy, MissingRecordsAreSkipped) {
    // These calls have no result to compare; they pass by returning without touching the null
    // record.
    ResourceEconomyPolicy::ApplyGlobalSetting(static_cast<GlobalSetting*>(nullptr));
    ResourceEconomyPolicy::ApplyRecovery(nullptr, 540);
    ResourceEconomyPolicy::ApplyLobbyData(static_cast<LobbyData*>(nullptr));
    ResourceEconomyPolicy::ApplyDailySignData(static_cast<DailySignData*>(nullptr));

    GlobalSetting g;
    g.strengthRecoverData = nullptr;
    g.tipsCostData = nullptr;
    g.puzzleCoseData = nullptr;
    g.randomAddData = nullptr;
    g.iqRecoverData = std::make_shared<GlobalSetting::BaseData>(GlobalSetting::BaseData{7, 7, 7, false});
    ResourceEconomyPolicy::ApplyGlobalSetting(&g);
    // The expression is true if even one of the four records exists, so this shows that the policy
    // does not create missing ones.
    EXPECT_FALSE(g.strengthRecoverData || g.tipsCostData || g.puzzleCoseData || g.randomAddData);
    expectRecovery(*g.iqRecoverData, 100, 1800, 1, true);

    LobbyData lobby = lobbyWithLevels(3);
    // Entry 0 is missing, entry 1 has no price and entry 2 is whole. Entry 2 must still get its 20
    // Strength, so the loop has to carry on past the gaps.
    lobby.dataArray[0] = nullptr;
    lobby.dataArray[1]->costData = nullptr;
    lobby.strengthAddData = nullptr;
    ResourceEconomyPolicy::ApplyLobbyData(&lobby);
    EXPECT_FALSE(lobby.dataArray[0]);
    EXPECT_FALSE(lobby.dataArray[1]->costData);
    EXPECT_EQ(*lobby.dataArray[2]->costData, (CostData{ItemType::Strength, 20}));
    EXPECT_FALSE(lobby.strengthAddData);
    EXPECT_EQ(*lobby.iqAddData, (LobbyData::AddData{40, 0}));
}

TEST(ResourceEconomyPolicy, LobbyPricesAndAdvertRewards) {
    LobbyData lobby = lobbyWithLevels(10);
    for (int pass = 0; pass < 2; ++pass) {
        ResourceEconomyPolicy::ApplyLobbyData(&lobby);
        for (size_t i = 0; i < 10; ++i) {
            const int32_t cost = (i == 5 || i == 8) ? 0 : ResourceEconomyPolicy::LevelCost;
            EXPECT_EQ(*lobby.dataArray[i]->costData, (CostData{ItemType::Strength, cost})) << i;
            EXPECT_EQ(lobby.dataArray[i]->titleStr, "level " + std::to_string(i));
        }
        EXPECT_EQ(*lobby.strengthAddData, (LobbyData::AddData{20, 0}));
        EXPECT_EQ(*lobby.iqAddData, (LobbyData::AddData{40, 0}));
    }
}

TEST(ResourceEconomyPolicy, DailySignDataEndsWithTheSevenPolicyEntries) {
    struct Case {
        const char* name;
        size_t authored;
        bool withHole;
    };
    // The sizes lie below, at and above seven: 5 and 0 entries must grow, 9 must shrink, and the
    // empty slot at index 3 must be filled.
    for (const Case c : {Case{"five entries", 5, false}, Case{"none", 0, false}, Case{"nine entries", 9, false},
                         Case{"seven with an empty slot", 7, true}}) {
        SCOPED_TRACE(c.name);
        DailySignData daily;
        for (size_t i = 0; i < c.authored; ++i)
            daily.dataArray.push_back(std::make_shared<DailySignData::Data>(DailySignData::Data{ItemType::IQ, 999}));
        if (c.withHole) daily.dataArray[3] = nullptr;
        // Holding the shared pointer keeps the first entry alive, so an equal pointer later means
        // the same object and not a new one at a reused address. The other sizes leave it null and
        // skip that check.
        const auto kept = c.authored == 7 ? daily.dataArray[0] : nullptr;

        ResourceEconomyPolicy::ApplyDailySignData(&daily);
        expectPolicyDaily(daily);
        // An array of the right length keeps its entries (they are rewritten in place).
        if (kept) {
            EXPECT_EQ(daily.dataArray[0], kept);
        }
        ResourceEconomyPolicy::ApplyDailySignData(&daily);
        expectPolicyDaily(daily);
    }
}

// The record types bind from the form their assets are authored in.
TEST(ResourceEconomyPolicy, RecordTypesBindFromJson) {
    using engine::Json;
    // A picture reference can be a plain address or an object with a subAsset. The null entry
    // keeps its place in the array as an empty pointer.
    auto lobby = engine::readRecord<LobbyData>(Json::parse(R"({
        "dataArray": [
            {"chapterTexture": "Assets/AutoBundles/Pictures/Chapter/c0.png",
             "titleTexture": {"address": "Assets/AutoBundles/Pictures/Title/t.png", "subAsset": "t0"},
             "costData": {"moneyType": "Strength", "costNum": 20}, "titleStr": "初见"},
            null,
            {"titleStr": "no cost"}],
        "strengthAddData": {"addNum": 20},
        "iqAddData": null})"),
                                               "LobbyData.asset");
    ASSERT_EQ(lobby->dataArray.size(), 3u);
    EXPECT_EQ(lobby->dataArray[0]->chapterTexture.address, "Assets/AutoBundles/Pictures/Chapter/c0.png");
    EXPECT_EQ(lobby->dataArray[0]->titleTexture.subAsset, "t0");
    EXPECT_EQ(*lobby->dataArray[0]->costData, (CostData{ItemType::Strength, 20}));
    EXPECT_EQ(lobby->dataArray[0]->titleStr, "初见");
    EXPECT_FALSE(lobby->dataArray[1]);
    EXPECT_FALSE(lobby->dataArray[2]->costData);
    // Fields left out keep the values of a record made in code.
    EXPECT_EQ(*lobby->strengthAddData, (LobbyData::AddData{20, 60}));
    // Pins the defaults at 30 and 60, which shows that the 60 in the line above came from the
    // default and not from the JSON.
    EXPECT_EQ(LobbyData::AddData{}, (LobbyData::AddData{30, 60}));
    EXPECT_FALSE(lobby->iqAddData);

    // An item type binds from its name or its number; 0 gives Strength.
    auto daily = engine::readRecord<DailySignData>(
        Json::parse(R"({"dataArray": [{"itemType": "IQ", "num": 10}, null, {"itemType": 0, "num": 5}]})"),
        "DailySignData.asset");
    ASSERT_EQ(daily->dataArray.size(), 3u);
    EXPECT_EQ(*daily->dataArray[0], (DailySignData::Data{ItemType::IQ, 10}));
    EXPECT_FALSE(daily->dataArray[1]);
    EXPECT_EQ(*daily->dataArray[2], (DailySignData::Data{ItemType::Strength, 5}));

    // Text in a number field must throw, not fall back quietly to a default.
    EXPECT_THROW(engine::readRecord<DailySignData>(Json::parse(R"({"dataArray": [{"num": "ten"}]})"), "d.asset"),
                 engine::BindError);
}
