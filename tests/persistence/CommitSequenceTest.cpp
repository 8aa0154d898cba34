// What one commit does to the files, on a simulated file system: where hard
// links work, one new file and two syncs (the temporary file's and the
// folder's), the backup being a second name of the previous main file; where
// links are refused, a copy with its own sync instead. Whatever an
// interrupted rotation left behind, the next commit goes through with the
// previous content as the backup.
#include <gtest/gtest.h>

#include <functional>

#include "SimulatedFileLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"

namespace {

const char* kRoot = "/sim/data";

int32_t levelIn(const std::string& path) {
    return engine::SaveFile::load<int32_t>("CurLevel", -1, LocalSaveStore::NewSettings(path));
}

void commitLevel(int32_t v) { engine::SaveFile::save<int32_t>("CurLevel", v, LocalSaveStore::Settings()); }

class CommitSequence : public ::testing::Test {
protected:
    CommitSequence() {
        engine::Log::setConsoleEnabled(false);
        fs.createDirectories(kRoot);
        LocalSaveStore::ResetState();
    }
    ~CommitSequence() override {
        LocalSaveStore::ResetState();
        engine::Log::setConsoleEnabled(true);
    }
    std::string main() const { return LocalSaveStore::MainPath(); }
    std::string bak() const { return main() + LocalSaveStore::BackupSuffix; }
    std::string next() const { return main() + LocalSaveStore::BackupNextSuffix; }
    uint64_t inodeOf(const std::string& path) { return fs.identify(path, 0).value().inode; }

    SimulatedFileLayer fs;
    engine::ScopedFileLayer use{fs};
    engine::ScopedSetting root{LocalSaveStore::DataDirSetting, kRoot};
};

}  // namespace

TEST_F(CommitSequence, FilesWrittenAndSyncsPerCommit) {
    struct Case {
        const char* what;
        bool linkUnsupported;
        bool replaceUnsupported;
        int writes;
        int syncs;
    };
    const Case cases[] = {
        {"hard links", false, false, 1, 2},
        {"no hard links: the backup is a synced copy", true, false, 2, 3},
        // The folder is synced once more before the main file is deleted.
        {"no atomic replace", false, true, 1, 3},
        {"neither", true, true, 2, 4},
    };
    for (const Case& c : cases) {
        SimulatedFileLayer sim;
        sim.createDirectories(kRoot);
        sim.setLinkUnsupported(c.linkUnsupported);
        sim.setReplaceUnsupported(c.replaceUnsupported);
        engine::ScopedFileLayer useSim(sim);
        LocalSaveStore::ResetState();
        ASSERT_TRUE(LocalSaveStore::Prepare()) << c.what;
        commitLevel(1);
        for (int32_t v = 2; v <= 4; ++v) {
            const int writes = sim.writeCount(), syncs = sim.syncCount();
            commitLevel(v);
            EXPECT_EQ(sim.writeCount() - writes, c.writes) << c.what << ", commit " << v;
            EXPECT_EQ(sim.syncCount() - syncs, c.syncs) << c.what << ", commit " << v;
            EXPECT_EQ(levelIn(main()), v) << c.what;
            EXPECT_EQ(levelIn(bak()), v - 1) << c.what;
            EXPECT_FALSE(sim.exists(next())) << c.what;
            EXPECT_FALSE(sim.exists(main() + ".tmp")) << c.what;
            // The backup is a file of its own once the commit is done.
            EXPECT_NE(sim.identify(main(), 0)->inode, sim.identify(bak(), 0)->inode) << c.what;
        }
        LocalSaveStore::ResetState();
    }
}

// A kill or a power loss in the middle of a rotation leaves names behind that
// the next commit must step over.
TEST_F(CommitSequence, LeftoversOfAnInterruptedRotationAreSteppedOver) {
    struct Case {
        const char* what;
        std::function<void()> leave;
        bool copied;  // the backup of the next commit is a copy, not a link
    };
    const Case cases[] = {
        {"\".bak.next\" naming the main file", [this] { fs.link(main(), next()); }, false},
        {"\".bak\" naming the main file (the main file's rename did not happen)",
         [this] {
             fs.link(main(), next());
             fs.rename(next(), bak());
         },
         true},
        {"a half-written \".bak.next\"",
         [this] { engine::writeFileDurably(fs, next(), engine::Bytes(40, 7)); }, false},
    };
    for (const Case& c : cases) {
        for (const auto& name : fs.list(kRoot)) fs.remove(std::string(kRoot) + "/" + name);
        LocalSaveStore::ResetState();
        ASSERT_TRUE(LocalSaveStore::Prepare()) << c.what;
        commitLevel(1);
        commitLevel(2);
        c.leave();
        const int writes = fs.writeCount();
        commitLevel(3);
        EXPECT_EQ(fs.writeCount() - writes, c.copied ? 2 : 1) << c.what;
        EXPECT_EQ(levelIn(main()), 3) << c.what;
        EXPECT_EQ(levelIn(bak()), 2) << c.what;
        EXPECT_FALSE(fs.exists(next())) << c.what;
        EXPECT_NE(inodeOf(main()), inodeOf(bak())) << c.what;
        // A restart's probe and further commits go on from there.
        ASSERT_TRUE([] {
            LocalSaveStore::ResetState();
            return LocalSaveStore::Prepare();
        }()) << c.what;
        commitLevel(4);
        EXPECT_EQ(levelIn(bak()), 3) << c.what;
        EXPECT_FALSE(fs.exists(next())) << c.what;
    }
}

// The start's write probe tries what a commit will do and leaves nothing.
TEST_F(CommitSequence, TheStartsProbeLeavesOnlyTheSaveAndItsBackup) {
    for (const bool linkUnsupported : {false, true}) {
        fs.setLinkUnsupported(linkUnsupported);
        LocalSaveStore::ResetState();
        ASSERT_TRUE(LocalSaveStore::Prepare());
        commitLevel(linkUnsupported ? 11 : 10);
        const auto before = fs.snapshot();
        LocalSaveStore::ResetState();
        const int writes = fs.writeCount();
        ASSERT_TRUE(LocalSaveStore::Prepare());
        EXPECT_EQ(fs.snapshot(), before) << (linkUnsupported ? "no links" : "links");
        // One copy at ".tmp"; a second one only where links are refused.
        EXPECT_EQ(fs.writeCount() - writes, linkUnsupported ? 2 : 1);
    }
}
