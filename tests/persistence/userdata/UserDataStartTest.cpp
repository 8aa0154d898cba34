// First-start defaults and what later starts change.
#include <fstream>

#include "UserDataFixture.h"
#include "album/AllAlbumData.h"
#include "core/UtilsPlugin.h"

namespace {
// Opens in binary mode so the bytes arrive unchanged. A file that cannot be opened gives an empty
// result, and two of those compare equal, so use it on files known to exist.
engine::Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(UserDataTest, FirstStartWritesTheDefaultsInOrder) {
    start();
    const engine::SaveDocument doc = stored();
    // The list is exact in content and order: the store's version entry, then twelve defaults. The
    // recovery stamps, the surplus keys and GiftInstallIdentity are absent because they are
    // written only when needed. A new default has to be added at its place here and in the key
    // count of 13 in the next test.
    const std::vector<std::string> expectedOrder = {
        "__LocalSaveVersion",   "CurLevel",   "DailySign_FirstDay",     "DailySign_SignDay",
        "DailySign_LastClaimDay", "Strength", "IQ",
        "Lobby_AddStrengthFinishTime", "Lobby_AddIQFinishTime", "BGMVolume", "SoundVolume",
        "MainCharacterVolume",  "AllAlbumData"};
    EXPECT_EQ(doc.keys(), expectedOrder);

    struct IntDefault {
        const char* key;
        int32_t value;
    };
    for (const IntDefault d : {IntDefault{"CurLevel", 0}, IntDefault{"DailySign_FirstDay", T},
                               IntDefault{"DailySign_LastClaimDay", 0}, IntDefault{"Strength", 100},
                               IntDefault{"IQ", 100}, IntDefault{"Lobby_AddStrengthFinishTime", 0},
                               IntDefault{"Lobby_AddIQFinishTime", 0}, IntDefault{"BGMVolume", 1},
                               IntDefault{"SoundVolume", 1}, IntDefault{"MainCharacterVolume", 1}}) {
        // The type is checked as well as the value, since reading a key as another type than the
        // stored one is an error.
        EXPECT_EQ(doc.typeOf(d.key), "int32") << d.key;
        EXPECT_EQ(doc.load<int32_t>(d.key), d.value) << d.key;
    }
    EXPECT_EQ(doc.typeOf("DailySign_SignDay"), "int32[]");
    // The empty list is stored as a real entry with its own type, not left out.
    EXPECT_TRUE(doc.load<std::vector<int32_t>>("DailySign_SignDay").empty());

    EXPECT_EQ(doc.typeOf("AllAlbumData"), "bytes");
    const auto albumBytes = doc.load<std::vector<uint8_t>>("AllAlbumData");
    EXPECT_EQ(albumBytes, UtilsPlugin::SerializeObject(AllAlbumData{}));
    // A new album has no list at all, which is different from a list with no entries.
    EXPECT_FALSE(UtilsPlugin::DeserializeObject<AllAlbumData>(albumBytes).albumDataList.has_value());

    // Every default passed the store's validation, and the first commit left a backup.
    EXPECT_NO_THROW(LocalSaveStore::Validate(LocalSaveStore::Settings(), true));
    EXPECT_TRUE(std::filesystem::exists(mainPath() + ".bak"));
    EXPECT_FALSE(std::filesystem::exists(mainPath() + ".bak.next"));
}

// The store creates the file at the gate (its own commit), the manager then
// writes every default in one more: a first start is two commits.
TEST_F(UserDataTest, AFirstStartWritesAllDefaultsInOneCommit) {
    int commits = 0;
    // Runs once the store has created the file and before the manager writes, so the store's own
    // commit is not counted.
    beforeAttach = [&] {
        EXPECT_EQ(LocalSaveStore::LastOutcome(), LocalSaveStore::PrepareOutcome::Created);
        engine::SaveFile::setCommitHook([&](const engine::SaveFileSettings& s) {
            ++commits;
            // The counting hook replaces the store's hook, so it must pass the call on for the
            // commit to be carried out as usual.
            return LocalSaveStore::CommitIfManaged(s);
        });
    };
    start();
    // The hook is global and its lambda refers to a local counter, so the store's own hook has to
    // be back before this test returns.
    engine::SaveFile::setCommitHook(&LocalSaveStore::CommitIfManaged);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(stored().keys().size(), 13u);
}

TEST_F(UserDataTest, ALaterStartWritesNothing) {
    start();
    const engine::Bytes main = fileBytes(mainPath());
    const engine::Bytes backup = fileBytes(mainPath() + ".bak");

    // Three days pass so that a default taken from the clock would differ if it were written
    // again: DailySign_FirstDay must remain T.
    advance(3 * 86400);
    start();
    // Every write encrypts with a fresh IV, so equal bytes mean no write at all.
    EXPECT_EQ(fileBytes(mainPath()), main);
    EXPECT_EQ(fileBytes(mainPath() + ".bak"), backup);
    EXPECT_EQ(storedInt("DailySign_FirstDay"), T);
}

TEST_F(UserDataTest, ALaterStartKeepsChangedValuesAndAddsOnlyMissingOnes) {
    {
        // The changed values include BGMVolume 0, where the default is 1: a stored zero must not
        // be mistaken for a missing key.
        UserDataManger& m = start();
        m.SetKey<int32_t>(UserDataManger::Key::CurLevel, 6);
        m.SetKey<int32_t>(UserDataManger::Key::BGMVolume, 0);
        m.SetKey<std::vector<int32_t>>(UserDataManger::Key::DailySign_SignDay, {0, 1});
        m.SetKey<int32_t>(UserDataManger::Key::DailySign_LastClaimDay, 20261218);
        ASSERT_TRUE(m.SpendItemForEconomy(ItemType::Strength, 100));
    }
    // An older save lost some keys (they were added by later versions).
    {
        // The keys are removed from the file directly, so the next start finds three gaps among
        // values the player has changed. DailySign_LastClaimDay had been 20261218 and must come
        // back as the default 0, not as the old value.
        engine::SaveDocument doc = stored();
        doc.remove("DailySign_LastClaimDay");
        doc.remove("SoundVolume");
        doc.remove("AllAlbumData");
        engine::SaveFile::write(doc, LocalSaveStore::Settings());
    }
    advance(86400);
    UserDataManger& m = start();
    EXPECT_EQ(m.GetKey<int32_t>(UserDataManger::Key::CurLevel), 6);
    EXPECT_EQ(m.GetKey<int32_t>(UserDataManger::Key::BGMVolume), 0);
    EXPECT_EQ(m.GetKey<std::vector<int32_t>>(UserDataManger::Key::DailySign_SignDay), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(m.GetKey<int32_t>(UserDataManger::Key::DailySign_FirstDay), T);
    EXPECT_EQ(m.GetKey<int32_t>(UserDataManger::Key::DailySign_LastClaimDay), 0);
    EXPECT_EQ(m.GetKey<int32_t>(UserDataManger::Key::SoundVolume), 1);
    EXPECT_EQ(m.GetKey<std::vector<uint8_t>>(UserDataManger::Key::AllAlbumData),
              UtilsPlugin::SerializeObject(AllAlbumData{}));
    // Strength spent to 0 a day ago: not refilled in storage, only when read.
    EXPECT_EQ(storedInt("Strength"), 0);
    // 86400 seconds are 160 steps, more than the 100 units missing, so the read gives the cap
    // while the stored base is still 0.
    EXPECT_EQ(m.GetItem(ItemType::Strength), 100);
}

TEST_F(UserDataTest, TheManagerIsTheInstanceUntilDestroyed) {
    UserDataManger& m = start();
    EXPECT_EQ(UserDataManger::Instance.get(), &m);
    // The manager sits as a component on a named host object; looking that up must lead to the
    // same manager as Instance.
    engine::GameObject* host = engine::GameObject::find("DontDestroyManager");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->getComponent<UserDataManger>(), &m);
    // Destroying the host also ends the manager, so m must not be used after this. Only Instance
    // is checked, and it has to be empty at once, without a frame in between.
    engine::World::require().destroyImmediate(host);
    EXPECT_EQ(UserDataManger::Instance.get(), nullptr);
}
