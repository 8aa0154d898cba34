/*
 * Drives the save store through its start-up check, migration, commits and confirmed restart,
 * using files placed in a folder on disk. A test plants main, backup or legacy files, calls
 * Prepare or restart, then compares the return value, the last error, the log lines, the folder's
 * names and the raw bytes. The store's state is static and a ready store does not look at its
 * files again, so a test that changes them after a successful Prepare needs restart() to have them
 * checked. Byte comparisons matter as much as the return values: a blocked start must leave the
 * player's files as it found them.
 */
#include <gtest/gtest.h>

#include "SaveStoreFixture.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/savefile/SaveFileError.h"
#include "persistence/SaveErrors.h"

using engine::SaveDocument;
using engine::SaveFile;

namespace {

// rfind with position 0 can match only at the very start, so a prefix found later in the string
// does not count.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Keeps the order of the log, so comparing the result with a one-element list also proves that the
// store logged no second event.
std::vector<std::string> storeLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& t : log.texts())
        if (startsWith(t, "LOCAL_SAVE_")) out.push_back(t);
    return out;
}

// A file read with the wrong password is refused at the padding, or, in the
// ~1/256 cases where the garbage happens to end in valid padding, at the content.
bool RefusedForWrongPassword(const std::optional<std::string>& error) {
    // An empty optional equals neither text, so a start that left no error counts as not refused.
    return error == "CryptoError" || error == "SaveFileFormatError";
}

}  // namespace

TEST_F(SaveStoreTest, FreshStartCreatesAFileWithOnlyTheVersion) {
    EXPECT_FALSE(LocalSaveStore::Ready());
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_TRUE(LocalSaveStore::Ready());
    EXPECT_FALSE(LocalSaveStore::RecoveredBackup());
    EXPECT_EQ(LocalSaveStore::Root(), dir.path().string() + "/");
    EXPECT_EQ(storeLines(log), std::vector<std::string>{"LOCAL_SAVE_CREATED"});
    EXPECT_EQ(readDoc(LocalSaveStore::MainFileName).keys(), std::vector<std::string>{"__LocalSaveVersion"});
    // One name only: the first file has no predecessor, so no backup appears, and no temporary
    // file stays behind.
    EXPECT_EQ(names(), std::vector<std::string>{LocalSaveStore::MainFileName});

    // Without this the creation line from above would still be in the log, and the check for
    // silence below would fail.
    log.clear();
    EXPECT_TRUE(LocalSaveStore::Prepare());  // already ready: returns at once
    EXPECT_TRUE(restart());                  // a later start: the file validates
    EXPECT_TRUE(storeLines(log).empty());
}

// Settings() throws until a Prepare has succeeded, so no caller can read or write a save that has
// not been validated.
TEST_F(SaveStoreTest, SettingsBeforeReadyFails) {
    try {
        LocalSaveStore::Settings();
        FAIL() << "no error";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Local save is not ready.");
    }
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_EQ(LocalSaveStore::Settings().path, mainPath());
    EXPECT_EQ(LocalSaveStore::Settings().encryption, engine::SaveEncryption::Aes);
}

TEST_F(SaveStoreTest, PasswordIsTheSettingWithItsDefault) {
    // The exact default is pinned because saves are encrypted under it: a changed default could no
    // longer open files already on disk, as the block below shows with another value.
    EXPECT_EQ(password(), "wpxo.cache.fold.r3.7c1db94f06e2a3b85d7f1e0c4a9b62d3");
    ASSERT_TRUE(LocalSaveStore::Prepare());
    {
        // Holds for this block only. The file was written under the default, so the start inside
        // is refused; after the block the same file must open again, which shows that the refusal
        // did not alter it.
        engine::ScopedSetting other(LocalSaveStore::PasswordSetting, "wpxo.cache.fold.r3.00000000000000000000000000000000");
        EXPECT_FALSE(restart());
        EXPECT_TRUE(RefusedForWrongPassword(LocalSaveStore::LastError())) << LocalSaveStore::LastError().value_or("none");
    }
    EXPECT_TRUE(restart());
    // Covers the log of the refused start too: no message may carry the password, not even its
    // beginning.
    for (const auto& t : log.texts()) EXPECT_EQ(t.find("wpxo"), std::string::npos) << t;
}

// Short and undecryptable main files without a backup block the start and stay as they were.
TEST_F(SaveStoreTest, DamagedMainWithoutBackupBlocks) {
    struct Case {
        engine::Bytes content;
        const char* error;
    };
    // The first two are refused for their length, so random bytes will do. The 32-byte garbage is
    // fixed instead, because random bytes could now and then end in valid padding and fail with a
    // different error.
    const Case cases[] = {
        {engine::Bytes{}, "InvalidDataError"},
        {engine::secureRandomBytes(31), "InvalidDataError"},
        // 32 bytes is decrypted: garbage fails in the cipher...
        {engine::Bytes(32, 0x11), "CryptoError"},
        // ...and a valid 32-byte file holding "{}" fails for the missing version.
        {engine::encryptSaveContent(LocalSaveStore::DefaultPassword, engine::asBytes("{}")), "SaveFileKeyError"},
        {engine::encryptSaveContent(LocalSaveStore::DefaultPassword, engine::asBytes("{not json")), "SaveFileFormatError"},
    };
    for (const auto& c : cases) {
        writeBytes(mainPath(), c.content);
        log.clear();
        EXPECT_FALSE(restart()) << c.error;
        EXPECT_FALSE(LocalSaveStore::Ready());
        EXPECT_EQ(LocalSaveStore::LastError(), c.error);
        EXPECT_EQ(log.texts(engine::LogLevel::Warning), std::vector<std::string>{std::string("LOCAL_SAVE_BLOCKED ") + c.error});
        EXPECT_EQ(readBytes(mainPath()), c.content);
        // No copy is set aside here. That happens only when a usable backup is about to take the
        // main file's place.
        EXPECT_EQ(names(), std::vector<std::string>{LocalSaveStore::MainFileName});
    }
    // Two bytes of content already make a 32-byte file, so 31 bytes can never be a whole save and
    // 32 must still be tried.
    EXPECT_EQ(engine::encryptSaveContent("p", engine::asBytes("{}")).size(), 32u);
}

TEST_F(SaveStoreTest, ThirtyOneByteMainIsRestoredFromTheBackup) {
    engine::Bytes damaged = engine::secureRandomBytes(31);
    writeBytes(mainPath(), damaged);
    plant(std::string(LocalSaveStore::MainFileName) + ".bak", versioned(6));
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_TRUE(LocalSaveStore::RecoveredBackup());
    EXPECT_EQ(storeLines(log), std::vector<std::string>{"LOCAL_SAVE_BACKUP_RECOVERED"});
    EXPECT_EQ(readDoc(LocalSaveStore::MainFileName).load<int32_t>("CurLevel"), 6);
    // The damaged file was set aside under ".unreadable-" + 32 hex digits.
    std::vector<std::string> aside;
    for (const auto& n : names())
        if (startsWith(n, std::string(LocalSaveStore::MainFileName) + ".unreadable-")) aside.push_back(n);
    ASSERT_EQ(aside.size(), 1u);
    // 12 is the length of ".unreadable-"; what follows it is the id.
    std::string id = aside[0].substr(std::string(LocalSaveStore::MainFileName).size() + 12);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(readBytes(file(aside[0])), damaged);
    EXPECT_FALSE(std::filesystem::exists(mainPath() + ".tmp"));
}

// This main file decrypts, parses and has the right version. Only the type of CurLevel is wrong,
// and that alone must be enough to fall back to the backup.
TEST_F(SaveStoreTest, CurLevelStoredAsTextIsRestoredFromTheBackup) {
    SaveDocument bad;
    bad.save<int32_t>(LocalSaveStore::VersionKey, 1);
    bad.save<std::string>("CurLevel", "7");
    plant(LocalSaveStore::MainFileName, bad);
    engine::Bytes badBytes = readBytes(mainPath());
    plant(std::string(LocalSaveStore::MainFileName) + ".bak", versioned(5));
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_TRUE(LocalSaveStore::RecoveredBackup());
    EXPECT_EQ(readDoc(LocalSaveStore::MainFileName).load<int32_t>("CurLevel"), 5);
    // Equal bytes show that the bad main file did not become the new backup, as the previous file
    // does in an ordinary commit.
    EXPECT_EQ(readBytes(mainPath() + ".bak"), readBytes(mainPath()));
    bool kept = false;
    for (const auto& n : names())
        if (n.find(".unreadable-") != std::string::npos) kept = readBytes(file(n)) == badBytes;
    EXPECT_TRUE(kept);
}

TEST_F(SaveStoreTest, MissingMainWithValidBackupIsRestoredWithoutACopyAside) {
    plant(std::string(LocalSaveStore::MainFileName) + ".bak", versioned(2));
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_TRUE(LocalSaveStore::RecoveredBackup());
    EXPECT_EQ(names(), (std::vector<std::string>{LocalSaveStore::MainFileName,
                                                 std::string(LocalSaveStore::MainFileName) + ".bak"}));
}

// A newer version is not damage. Falling back to the backup here would replace level 40 with level
// 3, so the start blocks and both files stay.
TEST_F(SaveStoreTest, VersionTwoBlocksEvenWithAValidBackup) {
    SaveDocument newer;
    newer.save<int32_t>(LocalSaveStore::VersionKey, 2);
    newer.save<int32_t>("CurLevel", 40);
    plant(LocalSaveStore::MainFileName, newer);
    plant(std::string(LocalSaveStore::MainFileName) + ".bak", versioned(3));
    auto mainBefore = readBytes(mainPath());
    auto bakBefore = readBytes(mainPath() + ".bak");
    EXPECT_FALSE(LocalSaveStore::Prepare());
    EXPECT_EQ(LocalSaveStore::LastError(), "NotSupportedError");
    EXPECT_EQ(log.texts(engine::LogLevel::Warning), std::vector<std::string>{"LOCAL_SAVE_BLOCKED NotSupportedError"});
    EXPECT_EQ(readBytes(mainPath()), mainBefore);
    EXPECT_EQ(readBytes(mainPath() + ".bak"), bakBefore);
    EXPECT_EQ(names().size(), 2u);
    try {
        // LastError holds only the error's type name, so Validate is called directly to check the
        // message.
        LocalSaveStore::Validate(LocalSaveStore::NewSettings(mainPath()), true);
        FAIL();
    } catch (const NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "Unsupported save version.");
    }
}

TEST_F(SaveStoreTest, InvalidBackupBlocks) {
    writeBytes(mainPath(), engine::secureRandomBytes(64));
    SaveDocument badBak;
    badBak.save<int32_t>(LocalSaveStore::VersionKey, 1);
    badBak.save<int32_t>("AllAlbumData", 3);  // must be bytes
    plant(std::string(LocalSaveStore::MainFileName) + ".bak", badBak);
    EXPECT_FALSE(LocalSaveStore::Prepare());
    // The error reported is the backup's, not that of the garbage in the main file.
    EXPECT_EQ(LocalSaveStore::LastError(), "SaveFileTypeError");
    // Still two files: the backup is validated before the main file is set aside, so a useless
    // backup changes nothing.
    EXPECT_EQ(names().size(), 2u);
}

TEST_F(SaveStoreTest, LegacyMigrationKeepsEveryKeyAndTheLegacyFile) {
    SaveDocument legacy;
    legacy.save<int32_t>("CurLevel", 9);
    legacy.save<int32_t>("Strength", 80);
    legacy.save<std::vector<int32_t>>("DailySign_SignDay", {0, 1});
    legacy.save<std::vector<uint8_t>>("AllAlbumData", {1, 2, 3});
    legacy.save<std::string>("GiftInstallIdentity", "gid");
    legacy.save<std::string>("SomethingElse", "kept too");
    // The legacy file is encrypted under the device id, not under the main file's password.
    plant(LocalSaveStore::LegacyFileName, legacy, kDeviceId);
    auto legacyBytes = readBytes(file(LocalSaveStore::LegacyFileName));

    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_EQ(storeLines(log), std::vector<std::string>{"LOCAL_SAVE_MIGRATED"});
    SaveDocument migrated = readDoc(LocalSaveStore::MainFileName);
    // Six legacy keys plus the version make seven, so nothing is dropped and nothing else is
    // added.
    EXPECT_EQ(migrated.keys().size(), legacy.keys().size() + 1);
    EXPECT_EQ(migrated.load<int32_t>(LocalSaveStore::VersionKey), 1);
    // Compares the stored JSON, so keys the store has no rule for, such as SomethingElse, must
    // come through unchanged too.
    for (const auto& k : legacy.keys()) EXPECT_EQ(migrated.json()[k], legacy.json()[k]) << k;
    EXPECT_EQ(readBytes(file(LocalSaveStore::LegacyFileName)), legacyBytes);

    log.clear();
    // The legacy file is still there, but the main file now takes precedence, so nothing is
    // migrated a second time.
    EXPECT_TRUE(restart());
    EXPECT_TRUE(storeLines(log).empty());
}

TEST_F(SaveStoreTest, UnusableLegacyFileBlocksAndIsLeftAlone) {
    SaveDocument noProgress;
    // Strength without CurLevel does not count as progress, so this file is refused although it
    // decrypts and parses.
    noProgress.save<int32_t>("Strength", 80);
    plant(LocalSaveStore::LegacyFileName, noProgress, kDeviceId);
    EXPECT_FALSE(LocalSaveStore::Prepare());
    EXPECT_EQ(LocalSaveStore::LastError(), "InvalidDataError");
    try {
        LocalSaveStore::Validate(LocalSaveStore::LegacySettings(), false);
        FAIL();
    } catch (const InvalidDataError& e) {
        EXPECT_STREQ(e.what(), "Legacy save has no progress record.");
    }

    SaveDocument other;
    other.save<int32_t>("CurLevel", 1);
    plant(LocalSaveStore::LegacyFileName, other, "another device");
    auto bytes = readBytes(file(LocalSaveStore::LegacyFileName));
    EXPECT_FALSE(restart());
    EXPECT_TRUE(RefusedForWrongPassword(LocalSaveStore::LastError())) << LocalSaveStore::LastError().value_or("none");
    // No main file was created: a legacy save that cannot be read must not be quietly passed over
    // for a fresh one.
    EXPECT_EQ(names(), std::vector<std::string>{LocalSaveStore::LegacyFileName});
    EXPECT_EQ(readBytes(file(LocalSaveStore::LegacyFileName)), bytes);
}

// Each commit moves the backup one step on: after saving 3 it is the newly created file, after
// saving 4 it holds 3. The folder stays at two files.
TEST_F(SaveStoreTest, CommitKeepsThePreviousFileAsBackup) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    auto created = readBytes(mainPath());
    SaveFile::save<int32_t>("CurLevel", 3, LocalSaveStore::Settings());
    EXPECT_EQ(readBytes(mainPath() + ".bak"), created);
    EXPECT_FALSE(std::filesystem::exists(mainPath() + ".bak.next"));
    EXPECT_FALSE(std::filesystem::exists(mainPath() + ".tmp"));
    EXPECT_EQ(SaveFile::load<int32_t>("CurLevel", 0, LocalSaveStore::Settings()), 3);

    SaveFile::save<int32_t>("CurLevel", 4, LocalSaveStore::Settings());
    EXPECT_EQ(readDoc(std::string(LocalSaveStore::MainFileName) + ".bak").load<int32_t>("CurLevel"), 3);
    EXPECT_EQ(readDoc(LocalSaveStore::MainFileName).load<int32_t>("CurLevel"), 4);
    EXPECT_EQ(names().size(), 2u);
}

TEST_F(SaveStoreTest, CommitRefusesInvalidNewContentOrInvalidCurrentFile) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    SaveFile::save<int32_t>("CurLevel", 3, LocalSaveStore::Settings());
    auto main = readBytes(mainPath());
    auto bak = readBytes(mainPath() + ".bak");

    EXPECT_THROW(SaveFile::save<std::string>("CurLevel", "4", LocalSaveStore::Settings()), engine::SaveFileTypeError);
    SaveDocument noVersion;
    noVersion.save<int32_t>("CurLevel", 4);
    // write() replaces the whole document, so the version already on disk does not make up for the
    // one missing here.
    EXPECT_THROW(SaveFile::write(noVersion, LocalSaveStore::Settings()), engine::SaveFileKeyError);
    EXPECT_EQ(readBytes(mainPath()), main);
    EXPECT_EQ(readBytes(mainPath() + ".bak"), bak);

    // The current file went bad after start: the commit refuses to replace it.
    SaveDocument current = readDoc(LocalSaveStore::MainFileName);
    engine::Bytes damaged = main;
    // Inverting one byte keeps the length, so the refusal has to come from decrypting or checking
    // the content.
    damaged[20] ^= 0xff;
    writeBytes(mainPath(), damaged);
    current.save<int32_t>("CurLevel", 5);
    // The error type is left open, since the damage may show up in the cipher or only in the
    // content.
    EXPECT_ANY_THROW(SaveFile::write(current, LocalSaveStore::Settings()));
    EXPECT_EQ(readBytes(mainPath()), damaged);
    // Had the commit gone ahead, the damaged file would have replaced the last good backup.
    EXPECT_EQ(readBytes(mainPath() + ".bak"), bak);
}

TEST_F(SaveStoreTest, OtherFilesAreCommittedByTheLibrary) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    // Same settings, different path: only the main path gets the store's validation and backup.
    // For others CommitIfManaged returns false and the library commits the file itself.
    auto settings = LocalSaveStore::NewSettings(file("Other.es3"));
    SaveFile::save<int32_t>("x", 1, settings);  // no version key needed
    SaveFile::save<int32_t>("x", 2, settings);
    EXPECT_EQ(SaveFile::load<int32_t>("x", 0, settings), 2);
    EXPECT_FALSE(std::filesystem::exists(file("Other.es3.bak")));
    EXPECT_FALSE(LocalSaveStore::CommitIfManaged(settings));
}

TEST_F(SaveStoreTest, StartNewWithOnlyALegacyFileCreatesAFreshSave) {
    SaveDocument noProgress;
    noProgress.save<int32_t>("Strength", 1);
    plant(LocalSaveStore::LegacyFileName, noProgress, kDeviceId);
    auto legacyBytes = readBytes(file(LocalSaveStore::LegacyFileName));
    ASSERT_FALSE(LocalSaveStore::Prepare());
    log.clear();

    ASSERT_TRUE(LocalSaveStore::StartNewAfterConfirmation());
    EXPECT_TRUE(LocalSaveStore::Ready());
    // Created, not migrated: after the player confirms, the legacy file is only kept, no longer
    // read for progress.
    EXPECT_EQ(storeLines(log), std::vector<std::string>{"LOCAL_SAVE_CREATED"});
    EXPECT_EQ(readDoc(LocalSaveStore::MainFileName).keys(), std::vector<std::string>{"__LocalSaveVersion"});
    auto n = names();
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0], LocalSaveStore::MainFileName);
    ASSERT_TRUE(startsWith(n[1], "save-recovery-"));
    // 14 is the length of "save-recovery-", followed by an id of 32 characters.
    EXPECT_EQ(n[1].size(), 14u + 32u);
    EXPECT_EQ(readBytes(file(n[1] + "/" + LocalSaveStore::LegacyFileName)), legacyBytes);
}

TEST_F(SaveStoreTest, StartNewCopiesEverySaveFileAsideFirst) {
    const std::string m = LocalSaveStore::MainFileName;
    writeBytes(mainPath(), engine::secureRandomBytes(80));
    writeBytes(mainPath() + ".bak", engine::secureRandomBytes(48));
    writeBytes(mainPath() + ".tmp", engine::secureRandomBytes(10));
    writeBytes(file(LocalSaveStore::LegacyFileName), engine::secureRandomBytes(64));
    std::map<std::string, engine::Bytes> before;
    // Taken before Prepare, so the comparison below also covers the blocked start, which must not
    // have touched the four files.
    for (const auto& n : names()) before[n] = readBytes(file(n));
    ASSERT_FALSE(LocalSaveStore::Prepare());

    ASSERT_TRUE(LocalSaveStore::StartNewAfterConfirmation());
    std::string folder;
    for (const auto& n : names())
        if (startsWith(n, "save-recovery-")) folder = file(n);
    ASSERT_FALSE(folder.empty());
    for (const auto& [name, bytes] : before) EXPECT_EQ(readBytes(folder + "/" + name), bytes) << name;
    // Backup, temporary and legacy files are gone from the data folder. A backup left there could
    // be restored by a later start if the new main file went missing.
    EXPECT_EQ(names().size(), 2u);  // fresh main + the folder
    EXPECT_FALSE(LocalSaveStore::RecoveredBackup());
}

TEST_F(SaveStoreTest, FileSystemErrorBlocks) {
    // The data folder setting names a regular file, so the store can neither create nor use a
    // folder there.
    engine::ScopedSetting root(LocalSaveStore::DataDirSetting, file("not-a-folder"));
    writeBytes(file("not-a-folder"), engine::asBytes("x"));
    EXPECT_FALSE(restart());
    EXPECT_EQ(LocalSaveStore::LastError(), "FileError");
    EXPECT_EQ(log.texts(engine::LogLevel::Warning), std::vector<std::string>{"LOCAL_SAVE_BLOCKED FileError"});
    // The confirmed restart hits the same obstacle and reports it by returning false, not by
    // letting the error escape.
    EXPECT_FALSE(LocalSaveStore::StartNewAfterConfirmation());
    EXPECT_EQ(LocalSaveStore::LastError(), "FileError");
}

TEST_F(SaveStoreTest, RetryAfterTheCauseIsFixedSucceeds) {
    writeBytes(mainPath(), engine::secureRandomBytes(40));
    ASSERT_FALSE(LocalSaveStore::Prepare());
    EXPECT_TRUE(LocalSaveStore::LastError().has_value());
    plant(LocalSaveStore::MainFileName, versioned(8));
    // No restart() is needed: a failed Prepare leaves the store not ready, so the next call checks
    // the files again, and its success clears the last error.
    EXPECT_TRUE(LocalSaveStore::Prepare());
    EXPECT_FALSE(LocalSaveStore::LastError().has_value());
    EXPECT_EQ(SaveFile::load<int32_t>("CurLevel", 0, LocalSaveStore::Settings()), 8);
}
