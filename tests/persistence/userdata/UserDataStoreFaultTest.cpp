// User data when the store or the clock misbehaves: every operation is one
// commit, a failed commit changes nothing stored and blocks further writes
// until the store is ready again, clocks set back recover nothing, and the
// int32 clock's end in 2038 changes nothing but the passing of time.
#include <limits>

#include "UserDataFixture.h"
#include "persistence/FaultyFileLayer.h"

namespace {

struct Resource {
    int32_t base, stamp, surplus;
    bool operator==(const Resource&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Resource& r) {
    return os << "{base " << r.base << ", stamp " << r.stamp << ", surplus " << r.surplus << "}";
}

}  // namespace

class UserDataStoreFaultTest : public UserDataTest {
protected:
    static Resource storedResource(int n) {
        const engine::SaveDocument doc = stored();
        const std::string name = n == 0 ? "Strength" : "IQ";
        const std::string p = std::to_string(n);
        auto get = [&](const std::string& k) { return doc.hasKey(k) ? doc.load<int32_t>(k) : 0; };
        return {get(name), get(p + "RecoverTimeStamp"), get(p + "AdditionKey")};
    }
    static void plantStrength(Resource r) {
        engine::SaveFile::edit(LocalSaveStore::Settings(), [&](engine::SaveDocument& doc) {
            doc.save<int32_t>("Strength", r.base);
            doc.save<int32_t>("0RecoverTimeStamp", r.stamp);
            doc.save<int32_t>("0AdditionKey", r.surplus);
        });
    }
};

TEST_F(UserDataStoreFaultTest, EveryOperationIsOneCommit) {
    UserDataManger& m = start();
    int commits = 0;
    engine::SaveFile::setCommitHook([&](const engine::SaveFileSettings& s) {
        ++commits;
        return LocalSaveStore::CommitIfManaged(s);
    });
    struct Op {
        const char* what;
        std::function<void()> run;
    };
    const Op ops[] = {
        {"spend", [&] { EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 20)); }},
        {"advert reward", [&] { m.AddAdvertisementReward(ItemType::Strength, 40); }},
        {"fixed reward", [&] { m.AddFixedReward(ItemType::IQ, 30); }},
        {"set total", [&] { m.SetItemTotalForEconomy(ItemType::IQ, 7); }},
        {"set key", [&] { m.SetKey<int32_t>(UserDataKey::CurLevel, 3); }},
    };
    for (const auto& op : ops) {
        commits = 0;
        op.run();
        EXPECT_EQ(commits, 1) << op.what;
    }
    commits = 0;
    EXPECT_FALSE(m.SpendItemForEconomy(ItemType::IQ, 50));  // 7 held: nothing written
    EXPECT_EQ(commits, 0);
    engine::SaveFile::setCommitHook(&LocalSaveStore::CommitIfManaged);
}

TEST_F(UserDataStoreFaultTest, AFailedCommitChangesNothingAndIsReportedEachTime) {
    UserDataManger& m = start();
    int gateShown = 0;
    LocalSaveStore::SetWriteFailureHandler([&] { ++gateShown; });
    ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 20));
    const Resource before = storedResource(0);
    const int32_t held = m.GetItem(ItemType::Strength);

    FullDiskFileLayer disk;
    engine::ScopedFileLayer use(disk);
    disk.setFreeBytes(0);
    EXPECT_THROW(m.SpendItemForEconomy(ItemType::Strength, 20), engine::FileError);
    EXPECT_EQ(gateShown, 1);
    EXPECT_TRUE(LocalSaveStore::WriteBlocked());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "LOCAL_SAVE_WRITE_FAILED FileError"));
    // Reads go on with the stored values; every further failure is reported too.
    EXPECT_EQ(m.GetItem(ItemType::Strength), held);
    EXPECT_THROW(m.AddAdvertisementReward(ItemType::Strength, 20), engine::FileError);
    EXPECT_EQ(gateShown, 2);
    EXPECT_EQ(m.GetItem(ItemType::Strength), held);
    EXPECT_EQ(storedResource(0), before);
    EXPECT_FALSE(LocalSaveStore::Prepare());  // the gate's retry, still full
    EXPECT_TRUE(LocalSaveStore::WriteBlocked());

    disk.setUnlimited();
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_FALSE(LocalSaveStore::WriteBlocked());
    EXPECT_EQ(storedResource(0), before);
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 20));
    EXPECT_EQ(m.GetItem(ItemType::Strength), held - 20);
    LocalSaveStore::SetWriteFailureHandler(nullptr);
}

// The first-start defaults that a full disk kept out are written with the
// first operation after the gate's retry succeeded: the game does not go on
// with missing defaults (Strength and IQ reading 0, spends refused).
TEST_F(UserDataStoreFaultTest, DefaultsAFullDiskKeptOutGoInAfterTheRetry) {
    FullDiskFileLayer disk;
    engine::ScopedFileLayer use(disk);
    beforeAttach = [&] { disk.setFreeBytes(0); };
    UserDataManger& m = start();
    EXPECT_TRUE(LocalSaveStore::WriteBlocked());
    EXPECT_TRUE(log.contains("UserDataManger first-start defaults not written"));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 0);  // behind the gate: nothing to read yet, nothing thrown

    disk.setUnlimited();
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_FALSE(stored().hasKey("Strength"));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 100);
    EXPECT_EQ(stored().keys().size(), 13u);
    EXPECT_EQ(storedInt("DailySign_FirstDay"), T);
    EXPECT_TRUE(m.SpendItemForEconomy(ItemType::IQ, 30));
    EXPECT_EQ(m.GetItem(ItemType::IQ), 70);
}

TEST_F(UserDataStoreFaultTest, AClockSetBackRecoversNothingAndNeverTakesAnythingAway) {
    UserDataManger& m = start();
    plantStrength({50, T, 0});
    constexpr int32_t kYear = 365 * 86400;
    struct Case {
        int32_t now, expected;
    };
    for (const Case c : {Case{T - 1, 50}, Case{T - 540, 50}, Case{T - kYear, 50},
                         Case{std::numeric_limits<int32_t>::min() + 1, 50}, Case{T + 540, 51}}) {
        setNow(c.now);
        EXPECT_EQ(m.GetItem(ItemType::Strength), c.expected) << "at T" << (c.now - int64_t{T});
    }
    // A spend a year back: the new period starts at the clock's now, nothing of
    // the stamp's future "step" is kept, and the amount is what was left.
    setNow(T - kYear);
    ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 10));
    EXPECT_EQ(storedResource(0), (Resource{40, T - kYear, 0}));
    EXPECT_EQ(m.GetItem(ItemType::Strength), 40);
    setNow(T - kYear + 540);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 41);
    EXPECT_EQ(m.AddAdvertisementReward(ItemType::Strength, 20), 61);
}

TEST_F(UserDataStoreFaultTest, FromTheEndOfInt32TimeEverythingKeepsWorking) {
    constexpr int32_t kLast = std::numeric_limits<int32_t>::max();  // 2038-01-19T03:14:07Z
    engine::WallClock::instance().setManual((kLast + int64_t{1}) * 1000);  // 03:14:08, the first second past it
    UserDataManger& m = start();
    EXPECT_EQ(stored().keys().size(), 13u);
    EXPECT_EQ(storedInt("DailySign_FirstDay"), kLast);
    EXPECT_EQ(m.GetItem(ItemType::Strength), 100);
    ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 20));
    EXPECT_EQ(storedResource(0), (Resource{80, kLast, 0}));
    EXPECT_EQ(m.AddAdvertisementReward(ItemType::IQ, 40), 140);
    EXPECT_EQ(m.AddFixedReward(ItemType::Strength, 10), 90);

    engine::WallClock::instance().setManual(int64_t{4102444800} * 1000);  // 2100: the clock stays at its last second
    UserDataManger& again = start();
    EXPECT_EQ(again.GetItem(ItemType::Strength), 90);
    EXPECT_EQ(again.GetItem(ItemType::IQ), 140);
    EXPECT_TRUE(again.SpendItemForEconomy(ItemType::IQ, 50));
    EXPECT_EQ(again.GetItem(ItemType::IQ), 90);
}
