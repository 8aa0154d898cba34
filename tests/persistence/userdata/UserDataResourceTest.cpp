// Recovery over time and the economy operations on a real save folder.
#include "UserDataFixture.h"

namespace {

// The three stored numbers of one resource, compared as a unit, so a test catches a right amount
// with a wrong stamp. Initialisers such as {90, T, 0} rely on this field order.
struct ResourceState {
    int32_t base, stamp, surplus;
    bool operator==(const ResourceState&) const = default;
};
// GoogleTest prints a failed comparison through this operator. It finds it by the argument's type,
// so it has to stay in the same namespace as ResourceState.
std::ostream& operator<<(std::ostream& os, const ResourceState& s) {
    return os << "{base " << s.base << ", stamp " << s.stamp << ", surplus " << s.surplus << "}";
}

}  // namespace

class UserDataResourceTest : public UserDataTest {
protected:
    // Reads the save itself and not the manager, because GetItem would add the recovered units to
    // the base.
    static ResourceState storedStrength() {
        const engine::SaveDocument doc = stored();
        return {doc.load<int32_t>("Strength"), doc.load<int32_t>("0RecoverTimeStamp"), doc.load<int32_t>("0AdditionKey")};
    }
    // Loads the whole save, changes three values and writes it back, so the other keys survive.
    // The manager is not told; the tests rely on its next call seeing the new values.
    static void plantStrength(int32_t base, int32_t stamp, int32_t surplus) {
        engine::SaveDocument doc = stored();
        doc.save<int32_t>("Strength", base);
        doc.save<int32_t>("0RecoverTimeStamp", stamp);
        doc.save<int32_t>("0AdditionKey", surplus);
        engine::SaveFile::write(doc, LocalSaveStore::Settings());
    }
};

TEST_F(UserDataResourceTest, StrengthRefillsOneUnitPerStepUpToTheCapWithoutWriting) {
    UserDataManger& m = start();
    ASSERT_EQ(m.GetItem(ItemType::Strength), 100);
    // Spending from the cap starts a new period at T.
    ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 10));
    ASSERT_EQ(storedStrength(), (ResourceState{90, T, 0}));

    struct Step {
        int32_t at;
        int32_t expected;
    };
    // The step is 540 seconds from the stamp: 1079 still gives one unit, 1080 gives two, 5399
    // gives nine and 5400 the tenth. At 5940 an eleventh step has passed, but the total stays at
    // 100.
    for (const Step s : {Step{0, 90}, Step{539, 90}, Step{540, 91}, Step{1079, 91}, Step{1080, 92}, Step{5399, 99},
                         Step{5400, 100}, Step{5940, 100}, Step{400000, 100}}) {
        // The clock is set from T each time, not moved on, so each row is computed from the same
        // stored state.
        setNow(T + s.at);
        EXPECT_EQ(m.GetItem(ItemType::Strength), s.expected) << "T + " << s.at;
    }
    // Reading wrote nothing: the stored base is still 90 with the old stamp.
    EXPECT_EQ(storedStrength(), (ResourceState{90, T, 0}));
}

// A configuration without its recovery records still refills the resources
// by the records' defaults (the records are there, with max 100).
TEST_F(UserDataResourceTest, ConfigurationWithoutRecoveryRecordsStillRefills) {
    configure = [] { return engine::readRecord<GlobalSetting>(engine::Json::parse("{}"), GlobalSetting::Address); };
    UserDataManger& m = start();
    ASSERT_EQ(m.GetItem(ItemType::Strength), 100);
    ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 10));
    ASSERT_TRUE(m.SpendItemForEconomy(ItemType::IQ, 10));
    // A day is 160 steps of 540 seconds for Strength and 48 steps of 1800 for IQ, both far more
    // than the 10 units missing, so both end at the cap.
    setNow(T + 24 * 3600);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 100);
    EXPECT_EQ(m.GetItem(ItemType::IQ), 100);
}

TEST_F(UserDataResourceTest, AdvertRewardAboveTheCapThenSpending) {
    UserDataManger& m = start();
    ASSERT_EQ(m.GetItem(ItemType::Strength), 100);

    EXPECT_EQ(m.AddAdvertisementReward(ItemType::Strength, 20), 120);
    // The base stays at the cap and the 20 above it go to the surplus key. A stamp of 0 means that
    // no recovery period is running.
    EXPECT_EQ(storedStrength(), (ResourceState{100, 0, 20}));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 120);
    advance(100000);  // at the cap nothing is recovering
    EXPECT_EQ(m.GetItem(ItemType::Strength), 120);

    const int32_t now = T + 100000;
    // The 30 come out of the whole 120: the surplus of 20 is used up and the base gives the other
    // 10, leaving 90.
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 30));
    // Not below the cap before the spend, so a new step starts now.
    EXPECT_EQ(storedStrength(), (ResourceState{90, now, 0}));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 90);
    advance(540);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 91);
}

TEST_F(UserDataResourceTest, SpendingKeepsThePartOfTheStepAlreadyPassed) {
    UserDataManger& m = start();
    // 1000 seconds at 540 a step are one finished unit and 460 seconds of the next, so 50 reads as
    // 51.
    plantStrength(50, T - 1000, 0);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 51);

    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 10));
    // The spend first books the finished unit, 50 + 1 - 10 = 41, and moves the stamp on by that
    // one step, from T - 1000 to T - 460. A stamp of T would throw away the 460 seconds already
    // waited.
    EXPECT_EQ(storedStrength(), (ResourceState{41, T - 460, 0}));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 41);
    // 460 + 79 = 539 seconds, one short of the step; the next second completes it.
    advance(79);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 41);
    advance(1);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 42);
}

TEST_F(UserDataResourceTest, ShortBalanceWritesNothingAndNegativeCostIsFree) {
    UserDataManger& m = start();
    plantStrength(15, T, 0);
    // Both the content and the backup's time are kept, because a commit that wrote the same values
    // again would show only in the file times.
    const auto before = stored().json();
    const auto bakBefore = std::filesystem::last_write_time(mainPath() + ".bak");

    EXPECT_FALSE(m.SpendItemForEconomy(ItemType::Strength, 20));
    EXPECT_FALSE(m.SpendItemForEconomy(ItemType::IQ, 101));
    EXPECT_EQ(stored().json(), before);
    EXPECT_EQ(std::filesystem::last_write_time(mainPath() + ".bak"), bakBefore);

    // A negative cost counts as 0: it succeeds but must not add 5 to the balance.
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, -5));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 15);
    // A cost equal to the balance is allowed and leaves exactly 0.
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 15));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 0);
    // The smallest int32 has no positive counterpart and subtracting it from a balance overflows,
    // so the cost has to be limited before any arithmetic.
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, std::numeric_limits<int32_t>::min()));
    EXPECT_FALSE(m.SpendItemForEconomy(ItemType::Strength, 1));
}

TEST_F(UserDataResourceTest, FixedRewardsStopAt9999AndIqRecoversEvery1800Seconds) {
    UserDataManger& m = start();
    // 100 + 9950 would be 10050. The total is cut to 9999 and stored as the base of 100 plus a
    // surplus of 9899.
    EXPECT_EQ(m.AddFixedReward(ItemType::IQ, 9950), 9999);
    EXPECT_EQ(m.GetItem(ItemType::IQ), 9999);
    EXPECT_EQ(storedInt("IQ"), 100);
    EXPECT_EQ(storedInt("1AdditionKey"), 9899);
    EXPECT_EQ(m.AddFixedReward(ItemType::IQ, 10), 9999);
    // Advert rewards pass the ceiling.
    EXPECT_EQ(m.AddAdvertisementReward(ItemType::IQ, 40), 10039);

    // 10039 - 10000 leaves 39. The total was above the cap before the spend, so a new period
    // starts at T.
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::IQ, 10000));
    EXPECT_EQ(m.GetItem(ItemType::IQ), 39);
    EXPECT_EQ(storedInt("1RecoverTimeStamp"), T);
    advance(1799);
    EXPECT_EQ(m.GetItem(ItemType::IQ), 39);
    advance(1);
    EXPECT_EQ(m.GetItem(ItemType::IQ), 40);
    // Strength was never touched.
    EXPECT_EQ(m.GetItem(ItemType::Strength), 100);
    // The stamp key is not among the first-start defaults; it appears only once an operation on
    // that item writes it.
    EXPECT_FALSE(stored().hasKey("0RecoverTimeStamp"));
}

TEST_F(UserDataResourceTest, SetTotalClampsAndReachingTheCapStopsRecovery) {
    UserDataManger& m = start();
    EXPECT_EQ(m.SetItemTotalForEconomy(ItemType::Strength, -40), 0);
    // A total below the cap also starts a period, so the stamp is T even though nothing was spent.
    EXPECT_EQ(storedStrength(), (ResourceState{0, T, 0}));
    // 1630 seconds are three whole steps, and the 10 seconds left over give nothing.
    advance(540 * 3 + 10);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 3);

    EXPECT_EQ(m.SetItemTotalForEconomy(ItemType::Strength, 100), 100);
    EXPECT_EQ(storedStrength(), (ResourceState{100, 0, 0}));
    // The largest total must survive being split into base and surplus and added up again, and the
    // reward after it must stay at the maximum instead of wrapping round to a negative number.
    EXPECT_EQ(m.SetItemTotalForEconomy(ItemType::Strength, std::numeric_limits<int32_t>::max()),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(m.GetItem(ItemType::Strength), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(m.AddAdvertisementReward(ItemType::Strength, 1000), std::numeric_limits<int32_t>::max());
}

TEST_F(UserDataResourceTest, ARestartReadsTheSameValues) {
    {
        // The block limits the first reference, so everything after it has to go through the
        // manager of the second start.
        UserDataManger& m = start();
        plantStrength(50, T - 1000, 0);
        ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 10));
        m.AddAdvertisementReward(ItemType::IQ, 25);
        m.SetKey<int32_t>(UserDataManger::Key::CurLevel, 4);
    }
    // The spend left the stamp at T - 460, so 80 more seconds complete the step and 41 reads as
    // 42. The stored base remains 41.
    advance(80);
    UserDataManger& again = start();
    EXPECT_EQ(again.GetItem(ItemType::Strength), 42);
    EXPECT_EQ(again.GetItem(ItemType::IQ), 125);
    EXPECT_EQ(again.GetKey<int32_t>(UserDataManger::Key::CurLevel), 4);
    EXPECT_EQ(storedStrength(), (ResourceState{41, T - 460, 0}));
}

// Until the enable step the refreshers follow the record as authored; after it
// the policy's values hold whatever the asset says.
TEST_F(UserDataResourceTest, EnableStepRebuildsTheRefreshersFromThePolicyValues) {
    // Each authored value differs from the policy's, so a refresher still holding the old record
    // would show 60, 5, 7 or false below.
    configure = [] {
        auto g = loadAuthoredGlobalSetting();
        g->strengthRecoverData->max = 60;
        g->strengthRecoverData->second = 5;
        g->strengthRecoverData->num = 7;
        g->iqRecoverData->isCanBiggerThanMax = false;
        return g;
    };
    UserDataManger& m = start();
    EXPECT_EQ(storedInt("Strength"), 60);  // first start from the authored max
    // The policy's values are written into the configuration object itself, not only into the
    // refreshers.
    EXPECT_EQ(global->strengthRecoverData->max, 100);
    EXPECT_EQ(global->strengthRecoverData->second, 540);
    for (ItemType type : {ItemType::Strength, ItemType::IQ}) {
        const auto& r = m.itemRefreshDic.at(type);
        EXPECT_EQ(r.itemType, type);
        EXPECT_EQ(r.max, 100);
        EXPECT_EQ(r.waitSecond, type == ItemType::Strength ? 540 : 1800);
        EXPECT_EQ(r.addNum, 1);
        EXPECT_TRUE(r.isCanBiggerThanMax);
        EXPECT_EQ(r.RecoverTimeStampKey, type == ItemType::Strength ? "0RecoverTimeStamp" : "1RecoverTimeStamp");
        EXPECT_EQ(r.AdditionKey, type == ItemType::Strength ? "0AdditionKey" : "1AdditionKey");
    }
    // The cap is now 100 and the base 60, yet nothing recovers, because the first start stored no
    // stamp.
    EXPECT_EQ(m.GetItem(ItemType::Strength), 60);
    // A spend of 0 is not a no-op: below the cap it starts the recovery period, so the first unit
    // arrives 540 seconds later.
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 0));
    advance(539);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 60);
    advance(1);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 61);
}

TEST_F(UserDataResourceTest, WithoutConfigurationTheStoredValuesAndDefaultsServe) {
    configure = [] { return std::shared_ptr<GlobalSetting>(); };
    UserDataManger& m = start();
    EXPECT_TRUE(m.itemRefreshDic.empty());
    EXPECT_EQ(storedInt("Strength"), 100);
    EXPECT_EQ(m.GetConfiguredMax(ItemType::Strength), 100);
    EXPECT_EQ(m.GetConfiguredWaitSecond(ItemType::Strength), 540);
    EXPECT_EQ(m.GetConfiguredWaitSecond(ItemType::IQ), 1800);
    // An unknown item type gets the same wait as IQ.
    EXPECT_EQ(m.GetConfiguredWaitSecond(static_cast<ItemType>(7)), 1800);

    // Without refresher GetItem is the plain stored value: nothing recovers.
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 30));
    EXPECT_EQ(storedStrength(), (ResourceState{70, T, 0}));
    // Ten steps pass and the stamp is set, but without a refresher nobody turns the time into
    // units.
    advance(5400);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 70);
}

TEST_F(UserDataResourceTest, ConfiguredValuesFallBackWhenNotPositive) {
    configure = [] {
        auto g = loadAuthoredGlobalSetting();
        // An item whose record is null gets no refresher, while its stored default and its
        // configured maximum still fall back to 100.
        g->iqRecoverData = nullptr;
        return g;
    };
    UserDataManger& m = start();
    EXPECT_EQ(storedInt("IQ"), 100);
    EXPECT_EQ(m.itemRefreshDic.count(ItemType::IQ), 0u);
    // The record is changed after the start to show that the getters read it on each call. 0 and
    // -3 are not usable, so 100 and 540 are returned; the positive 70 and 60 further down come
    // back as they are.
    global->strengthRecoverData->max = 0;
    global->strengthRecoverData->second = -3;
    EXPECT_EQ(m.GetConfiguredMax(ItemType::Strength), 100);
    EXPECT_EQ(m.GetConfiguredWaitSecond(ItemType::Strength), 540);
    global->strengthRecoverData->max = 70;
    global->strengthRecoverData->second = 60;
    EXPECT_EQ(m.GetConfiguredMax(ItemType::Strength), 70);
    EXPECT_EQ(m.GetConfiguredWaitSecond(ItemType::Strength), 60);
    EXPECT_EQ(m.GetConfiguredMax(ItemType::IQ), 100);
}
