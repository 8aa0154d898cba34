// A child process commits values in a loop and is killed with SIGKILL at a
// random moment; the save must still open with the value before or after the
// interrupted commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "SaveStoreFixture.h"

namespace {

int32_t storedLevel() { return engine::SaveFile::load<int32_t>("CurLevel", 0, LocalSaveStore::Settings()); }

// Commits start+1, start+2, ... and reports each value on `fd` after its commit returned.
[[noreturn]] void commitForever(int fd) {
    engine::Log::setConsoleEnabled(false);
    LocalSaveStore::ResetState();
    if (!LocalSaveStore::Prepare()) ::_exit(3);
    int32_t v = storedLevel();
    for (;;) {
        ++v;
        engine::SaveFile::save<int32_t>("CurLevel", v, LocalSaveStore::Settings());
        if (::write(fd, &v, sizeof v) != sizeof v) ::_exit(4);
    }
}

}  // namespace

TEST_F(SaveStoreTest, KilledWriterLeavesTheValueBeforeOrAfterItsCommit) {
    // A kill loses nothing the page cache holds, on any file system: a folder
    // in memory gives the same outcomes without waiting for the disk's syncs.
    TempFolder folder("velmora_kill", TempFolder::inMemoryBase());
    engine::ScopedSetting inMemory(LocalSaveStore::DataDirSetting, folder.path().string());
    ASSERT_TRUE(LocalSaveStore::Prepare());
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(0, 5000);
    int32_t expected = 0;
    int kills = 0;
    for (int round = 0; round < 250; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            commitForever(fds[1]);
        }
        ::close(fds[1]);
        // Once the writer is in its loop, kill it at a random moment.
        int32_t v;
        ASSERT_EQ(::read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v)) << "round " << round;
        expected = v;
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself, status " << status;
        ++kills;
        while (::read(fds[0], &v, sizeof v) == sizeof v) expected = v;
        ::close(fds[0]);

        ASSERT_TRUE(restart()) << "round " << round << ": " << LocalSaveStore::LastError().value_or("");
        int32_t got = storedLevel();
        ASSERT_TRUE(got == expected || got == expected + 1) << "round " << round << ": committed " << expected
                                                            << ", found " << got;
        // The main file itself is never torn: no round needs the backup.
        ASSERT_FALSE(LocalSaveStore::RecoveredBackup()) << "round " << round;
        // Nor is the backup (it is replaced by a rename too), and no
        // transient copy outlives the restart's start-up.
        const std::string main = LocalSaveStore::MainPath();
        if (std::filesystem::exists(main + ".bak")) {
            ASSERT_NO_THROW(LocalSaveStore::Validate(LocalSaveStore::NewSettings(main + ".bak"), true)) << "round " << round;
        }
        ASSERT_FALSE(std::filesystem::exists(main + ".bak.next")) << "round " << round;
        expected = got;
    }
    EXPECT_EQ(kills, 250);
    EXPECT_GT(expected, 50) << "the writer hardly committed anything between the kills";
}
