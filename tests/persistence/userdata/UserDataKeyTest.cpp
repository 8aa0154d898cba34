// Stored key names, typed access and failures.
#include <fstream>

#include "UserDataFixture.h"
#include "persistence/ResourceKeys.h"

using Key = UserDataManger::Key;

// The table runs in enum order, so each row checks two things: the name a key is stored under and
// the number behind it. A key added in the middle of the enum, or a row moved here, shifts the
// numbers and fails.
TEST(UserDataKeys, StoredNamesAreTheMemberNames) {
    const std::pair<Key, const char*> names[] = {
        {Key::CurLevel, "CurLevel"},
        {Key::DailySign_FirstDay, "DailySign_FirstDay"},
        {Key::DailySign_SignDay, "DailySign_SignDay"},
        {Key::Lobby_AddStrengthFinishTime, "Lobby_AddStrengthFinishTime"},
        {Key::Lobby_AddIQFinishTime, "Lobby_AddIQFinishTime"},
        {Key::BGMVolume, "BGMVolume"},
        {Key::SoundVolume, "SoundVolume"},
        {Key::MainCharacterVolume, "MainCharacterVolume"},
        {Key::AllAlbumData, "AllAlbumData"},
        {Key::DailySign_LastClaimDay, "DailySign_LastClaimDay"},
        {Key::GiftInstallIdentity, "GiftInstallIdentity"},
    };
    // The counter goes up once per row, so CurLevel must be 0 and GiftInstallIdentity, in the
    // eleventh row, must be 10.
    int32_t expectedValue = 0;
    for (const auto& [key, name] : names) {
        EXPECT_EQ(UserDataKeyName(key), name);
        EXPECT_EQ(static_cast<int32_t>(key), expectedValue++) << name;
    }
    // A value without a name comes back as its decimal text. 11 is the first number after the
    // table, so a new key with that value needs a row above and a higher number here.
    EXPECT_EQ(UserDataKeyName(static_cast<Key>(11)), "11");
    EXPECT_EQ(UserDataKeyName(static_cast<Key>(-1)), "-1");

    // Stamp and surplus keys start with the item's number, 0 for Strength and 1 for IQ, while the
    // base amount is stored under the item's name.
    EXPECT_EQ(UserDataManger::GetRecoverTimeStampKey(ItemType::Strength), "0RecoverTimeStamp");
    EXPECT_EQ(UserDataManger::GetRecoverTimeStampKey(ItemType::IQ), "1RecoverTimeStamp");
    EXPECT_EQ(UserDataManger::GetAdditionKey(ItemType::Strength), "0AdditionKey");
    EXPECT_EQ(UserDataManger::GetAdditionKey(ItemType::IQ), "1AdditionKey");
    EXPECT_EQ(ResourceBaseKey(ItemType::Strength), "Strength");
    EXPECT_EQ(ResourceBaseKey(ItemType::IQ), "IQ");
    EXPECT_EQ(ResourceBaseKey(static_cast<ItemType>(2)), "2");
}

// Compute is tested alone, without a save or a clock: cap 100, one unit per 540 seconds, surplus
// allowed.
TEST(UserDataRefresh, RuleOnStoredValues) {
    GlobalSetting::BaseData data{100, 540, 1, true};
    const BaseItemRefresh r(ItemType::Strength, data, {});
    struct Case {
        int32_t base, stamp, addition, now, expected;
    };
    const int32_t T = 1797584400;
    // Only whole steps count: 539 seconds give 0 steps, 540 give 1, and 5400 give 10, which takes
    // 90 to the cap. In the row with the smallest int32 as now, the difference to T does not fit
    // int32. In the last row the recovered base of 100 plus the surplus would pass the int32
    // maximum, so the sum has to stop there.
    const Case cases[] = {
        {90, T, 0, T + 539, 90},
        {90, T, 0, T + 540, 91},
        {90, T, 0, T + 5400, 100},
        {90, 0, 0, T + 99999, 90},    // no stamp: no recovery
        {100, 0, 20, T, 120},         // surplus on top of the cap
        {150, 0, 0, T, 100},          // a base above the cap reads as the cap
        {90, T, 0, T - 540, 90},      // clock set back: nothing recovered, never below the base
        {90, T, 0, T - 539, 90},
        {90, T, 0, T - 31536000, 90},  // a year back
        {0, T, 0, std::numeric_limits<int32_t>::min(), 0},
        {0, 1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::max()},  // no overflow
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.Compute(c.base, c.stamp, c.addition, c.now), c.expected)
            << c.base << " " << c.stamp << " " << c.addition << " " << c.now;

    // A step length of zero (a broken record) recovers nothing instead of dividing by zero.
    data.second = 0;
    EXPECT_EQ(BaseItemRefresh(ItemType::IQ, data, {}).Compute(10, T, 0, T + 5000), 10);
    // Without surplus allowed there is no surplus key.
    data.isCanBiggerThanMax = false;
    EXPECT_EQ(BaseItemRefresh(ItemType::IQ, data, {}).AdditionKey, "");
    // The stamp key does not depend on the surplus flag or the step length; it is still built from
    // item number 1.
    EXPECT_EQ(BaseItemRefresh(ItemType::IQ, data, {}).RecoverTimeStampKey, "1RecoverTimeStamp");
}

TEST_F(UserDataTest, TypedKeysReadZeroOrNothingWhenMissing) {
    UserDataManger& m = start();
    EXPECT_FALSE(m.HasKey(Key::GiftInstallIdentity));
    // Asking for an optional is how a caller tells a missing key from a stored empty one; the
    // plain types below fall back to their zero value.
    EXPECT_EQ(m.GetKey<std::optional<std::string>>(Key::GiftInstallIdentity), std::nullopt);
    EXPECT_EQ(m.GetKey<std::string>(Key::GiftInstallIdentity), "");
    EXPECT_EQ(m.GetKey<int32_t>(Key::CurLevel, "_suffix"), 0);

    m.SetKey<std::string>(Key::GiftInstallIdentity, "a3f9c2d4");
    // The suffix is joined to the key's name and makes a separate entry, so CurLevel itself stays
    // 0.
    m.SetKey<int32_t>(Key::CurLevel, 9, "_suffix");
    EXPECT_EQ(m.GetKey<std::optional<std::string>>(Key::GiftInstallIdentity), "a3f9c2d4");
    EXPECT_EQ(storedValue<std::string>("GiftInstallIdentity"), "a3f9c2d4");
    EXPECT_EQ(storedInt("CurLevel_suffix"), 9);
    EXPECT_EQ(storedInt("CurLevel"), 0);

    // EnsureDefault fills only a missing key; a value already stored wins over the default.
    m.EnsureDefault<std::string>(Key::GiftInstallIdentity, "other");
    EXPECT_EQ(m.GetKey<std::string>(Key::GiftInstallIdentity), "a3f9c2d4");

    // A value of another type than asked for is an error, not a silent 0.
    EXPECT_THROW(m.GetKey<int32_t>(Key::GiftInstallIdentity), engine::SaveFileTypeError);

    UserDataManger& again = start();
    EXPECT_EQ(again.GetKey<std::string>(Key::GiftInstallIdentity), "a3f9c2d4");
}

TEST_F(UserDataTest, AccessBeforeTheStoreIsReadyFails) {
    LocalSaveStore::ResetState();
    UserDataManger m;
    // The message is part of what is checked, so the exception is caught by hand instead of with
    // EXPECT_THROW.
    try {
        m.GetItem(ItemType::Strength);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Local save is not ready.");
    }
    // The failed call must not leave settings behind in the manager.
    EXPECT_FALSE(m.settings.has_value());
    EXPECT_THROW(m.SetKey<int32_t>(Key::CurLevel, 1), std::exception);
    // The refused write must not have created a save file either.
    EXPECT_FALSE(std::filesystem::exists(mainPath()));
}

TEST_F(UserDataTest, AFailedWriteReachesTheCallerAndKeepsTheBackup) {
    UserDataManger& m = start();
    ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 10));
    const auto backup = std::filesystem::last_write_time(mainPath() + ".bak");
    {
        // The main file is overwritten directly, past the store. The block closes the stream, so
        // the 64 bytes are on disk before the next operation reads them.
        std::ofstream damaged(mainPath(), std::ios::binary | std::ios::trunc);
        damaged << std::string(64, 'x');
    }
    EXPECT_ANY_THROW(m.SpendItemForEconomy(ItemType::Strength, 10));
    EXPECT_ANY_THROW(m.SetKey<int32_t>(Key::CurLevel, 3));
    // An unchanged time shows that the damaged main file was not copied over the backup, which is
    // the last good copy at this point.
    EXPECT_EQ(std::filesystem::last_write_time(mainPath() + ".bak"), backup);
    EXPECT_NO_THROW(LocalSaveStore::Validate(LocalSaveStore::NewSettings(mainPath() + ".bak"), true));
}
