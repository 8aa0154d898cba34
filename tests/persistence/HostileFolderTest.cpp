// The save store on real folders that fight back: links planted at its
// paths, other local users, a disk that fills up, a read-only folder, a
// folder where a file should be. Progress is never lost, nothing outside the
// data folder is written, and a folder the store cannot write blocks the start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "FaultyFileLayer.h"
#include "ReadOnlyFolder.h"
#include "SaveStoreFixture.h"
#include "engine/savefile/FileError.h"

namespace fs = std::filesystem;
using engine::SaveDocument;
using engine::SaveFile;

namespace {

unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

int32_t storedLevel() { return SaveFile::load<int32_t>("CurLevel", 0, LocalSaveStore::Settings()); }

}  // namespace

class HostileFolder : public SaveStoreTest {
protected:
    std::map<std::string, engine::Bytes> contents() {
        std::map<std::string, engine::Bytes> m;
        for (const auto& n : names())
            if (isRegularFile(file(n))) m[n] = readBytes(file(n));
        return m;
    }
    int count(const std::string& prefix) {
        int n = 0;
        for (const auto& name : names()) n += startsWith(name, prefix);
        return n;
    }
    const std::string main = LocalSaveStore::MainFileName;
    TempFolder outside{"velmora_outside"};
};

// A link at any path the store writes makes it write a regular file in the
// data folder instead; the file the link names is never created, truncated or
// rewritten, and no link survives a commit.
TEST_F(HostileFolder, LinksPlantedAtTheSavePathsAreReplacedNeverWrittenThrough) {
    const std::string victim = outside.file("victim");
    const std::string dangling = outside.file("made-through-a-link");
    struct Case {
        const char* suffix;
        bool saveExists;  // a committed save is there before the link is planted
        bool danglingLink;
    };
    const Case cases[] = {
        {".tmp", false, false}, {".tmp", true, true},      {".bak", true, false},
        {".bak", true, true},   {".bak.next", true, false}, {".bak.next", false, true},
        {"", true, false},  // the main file itself: a link to a save kept elsewhere
    };
    for (const auto& c : cases) {
        const std::string what = std::string("link at main") + c.suffix + (c.danglingLink ? " (dangling)" : "");
        LocalSaveStore::ResetState();
        for (const auto& n : names()) fs::remove_all(file(n));
        fs::remove(dangling);
        if (c.saveExists) {
            ASSERT_TRUE(LocalSaveStore::Prepare()) << what;
            SaveFile::save<int32_t>("CurLevel", 3, LocalSaveStore::Settings());
            SaveFile::save<int32_t>("CurLevel", 4, LocalSaveStore::Settings());
            LocalSaveStore::ResetState();
        }
        if (std::string(c.suffix).empty()) {
            // The player's save lives elsewhere and the main path links to it.
            fs::rename(mainPath(), victim);
        } else {
            writeBytes(victim, engine::asBytes(std::string("someone else's file")));
        }
        const engine::Bytes victimBefore = readBytes(victim);
        fs::remove(mainPath() + c.suffix);
        fs::create_symlink(c.danglingLink ? dangling : victim, mainPath() + c.suffix);

        ASSERT_TRUE(LocalSaveStore::Prepare()) << what << ": " << LocalSaveStore::LastError().value_or("");
        const int32_t level = storedLevel();
        EXPECT_EQ(level, c.saveExists ? 4 : 0) << what;
        SaveFile::save<int32_t>("CurLevel", level + 1, LocalSaveStore::Settings());
        SaveFile::save<int32_t>("CurLevel", level + 2, LocalSaveStore::Settings());

        EXPECT_EQ(readBytes(victim), victimBefore) << what;
        EXPECT_FALSE(fs::exists(dangling)) << what;
        EXPECT_EQ(storedLevel(), level + 2) << what;
        for (const char* suffix : {"", ".bak"}) EXPECT_TRUE(isRegularFile(mainPath() + suffix)) << what << " " << suffix;
        for (const char* suffix : {".tmp", ".bak.next"}) EXPECT_FALSE(fs::is_symlink(mainPath() + suffix)) << what;
        EXPECT_EQ(readDoc(main + ".bak").load<int32_t>("CurLevel"), level + 1) << what;
    }
}

TEST_F(HostileFolder, SaveFilesAndCopiesAreReadableByTheOwnerOnly) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    SaveFile::save<int32_t>("CurLevel", 2, LocalSaveStore::Settings());
    EXPECT_EQ(modeOf(mainPath()), 0600u);
    EXPECT_EQ(modeOf(mainPath() + ".bak"), 0600u);

    // An older file made readable for all becomes the owner's at its next commit.
    ::chmod(mainPath().c_str(), 0644);
    SaveFile::save<int32_t>("CurLevel", 3, LocalSaveStore::Settings());
    EXPECT_EQ(modeOf(mainPath()), 0600u);
    EXPECT_EQ(modeOf(mainPath() + ".bak"), 0600u);

    // The copy set aside before the backup is restored, and the recovery copies.
    writeBytes(mainPath(), engine::Bytes(40, 9));
    ASSERT_TRUE(restart());
    EXPECT_EQ(count(main + ".unreadable-"), 1);
    for (const auto& n : names()) {
        if (!startsWith(n, main + ".unreadable-")) continue;
        EXPECT_EQ(modeOf(file(n)), 0600u) << n;
    }
    ASSERT_TRUE(LocalSaveStore::StartNewAfterConfirmation());
    EXPECT_EQ(count("save-recovery-"), 1);
    for (const auto& n : names()) {
        if (!startsWith(n, "save-recovery-")) continue;
        EXPECT_EQ(modeOf(file(n)), 0700u);
        for (const auto& e : fs::directory_iterator(file(n))) EXPECT_EQ(modeOf(e.path().string()), 0600u) << e.path();
    }
}

// Retrying the gate on a full disk must not fill it further: every copy that
// could not be completed is removed again, the backup stays, and the damaged
// main file is either still in place or set aside whole.
TEST_F(HostileFolder, AFullDiskLeavesNoPartialCopiesHoweverOftenTheGateRetries) {
    plant(main + ".bak", versioned(6));
    const engine::Bytes damaged(64, 3);
    writeBytes(mainPath(), damaged);
    const engine::Bytes backup = readBytes(mainPath() + ".bak");
    FullDiskFileLayer disk;
    engine::ScopedFileLayer use(disk);
    for (int64_t room : {0, 20, 60, 100, 200}) {  // nothing, part of one copy, one copy, more
        disk.setFreeBytes(room);
        for (int retry = 0; retry < 3; ++retry) {
            const std::string what = std::to_string(room) + " bytes free, attempt " + std::to_string(retry);
            EXPECT_FALSE(restart()) << what;
            EXPECT_EQ(LocalSaveStore::LastError(), "FileError") << what;
            EXPECT_FALSE(fs::exists(mainPath() + ".tmp")) << what;
            EXPECT_FALSE(fs::exists(mainPath() + ".bak.next")) << what;
            EXPECT_EQ(readBytes(mainPath() + ".bak"), backup) << what;
            const engine::Bytes now = readBytes(mainPath());
            EXPECT_TRUE(now == damaged || now == backup) << what;
            EXPECT_LE(count(main + ".unreadable-"), 1) << what;
            for (const auto& n : names()) {
                if (!startsWith(n, main + ".unreadable-")) continue;
                EXPECT_EQ(readBytes(file(n)), damaged) << what;
            }
        }
        // The restart button on a full disk: no recovery folder is left behind.
        EXPECT_FALSE(LocalSaveStore::StartNewAfterConfirmation()) << room;
        EXPECT_EQ(count("save-recovery-"), 0) << room;
        EXPECT_EQ(readBytes(mainPath() + ".bak"), backup) << room;
    }
    disk.setUnlimited();
    ASSERT_TRUE(restart());
    EXPECT_EQ(storedLevel(), 6);
    EXPECT_EQ(count(main + ".unreadable-"), 1);
}

// A save that reads fine but cannot be written blocks at the gate instead of
// letting the game run with writes that fail; the files stay as they were.
TEST_F(HostileFolder, ASaveThatCannotBeWrittenBlocksTheStart) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    SaveFile::save<int32_t>("CurLevel", 5, LocalSaveStore::Settings());
    const auto before = contents();

    {  // a full disk
        FullDiskFileLayer disk;
        disk.setFreeBytes(100);  // less than the copy a commit needs
        engine::ScopedFileLayer use(disk);
        EXPECT_FALSE(restart());
        EXPECT_EQ(LocalSaveStore::LastError(), "FileError");
        EXPECT_EQ(contents(), before);
    }
    {  // a folder where the backup should be
        fs::rename(mainPath() + ".bak", file("moved"));
        fs::create_directory(mainPath() + ".bak");
        EXPECT_FALSE(restart());
        EXPECT_TRUE(fs::is_directory(mainPath() + ".bak"));
        fs::remove(mainPath() + ".bak");
        fs::rename(file("moved"), mainPath() + ".bak");
        EXPECT_EQ(contents(), before);
    }
    {  // a read-only folder
        const int code = runWithReadOnlyFolder(dir.path().string(), [] {
            LocalSaveStore::ResetState();
            if (LocalSaveStore::Prepare()) return 1;
            return LocalSaveStore::LastError() == std::optional<std::string>("FileError") ? 0 : 2;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(contents(), before);
    }
    ASSERT_TRUE(restart());
    EXPECT_EQ(storedLevel(), 5);
}

// After the start, a commit that fails leaves main file and backup as they
// were, is raised to the writer and marks writes blocked (the gate is shown)
// until a retry proves the folder writable again.
TEST_F(HostileFolder, AWriteThatFailsDuringPlayIsReportedAndChangesNothing) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    SaveFile::save<int32_t>("CurLevel", 5, LocalSaveStore::Settings());
    int shown = 0;
    LocalSaveStore::SetWriteFailureHandler([&] { ++shown; });
    const auto before = contents();
    FullDiskFileLayer disk;
    engine::ScopedFileLayer use(disk);
    disk.setFreeBytes(0);
    try {
        SaveFile::save<int32_t>("CurLevel", 6, LocalSaveStore::Settings());
        ADD_FAILURE() << "the write reported success";
    } catch (const engine::FileError& e) {
        LocalSaveStore::ReportWriteFailure(e);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(LocalSaveStore::WriteBlocked());
    EXPECT_EQ(LocalSaveStore::LastError(), "FileError");
    EXPECT_TRUE(log.contains("LOCAL_SAVE_WRITE_FAILED FileError: cannot write " + mainPath() +
                             ".tmp: No space left on device"));
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(LocalSaveStore::Prepare());  // the gate's retry, still full
    EXPECT_EQ(contents(), before);
    disk.setUnlimited();
    EXPECT_TRUE(LocalSaveStore::Prepare());
    EXPECT_FALSE(LocalSaveStore::WriteBlocked());
    EXPECT_EQ(storedLevel(), 5);
    LocalSaveStore::SetWriteFailureHandler(nullptr);
}
