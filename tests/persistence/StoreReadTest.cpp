// Reads of the main file are served from the content the store last
// committed or read, never from one the file no longer holds: a file
// replaced, rewritten, restored by hand, removed or damaged underneath is
// read again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "SaveStoreFixture.h"
#include "engine/savefile/PosixFileLayer.h"

namespace fs = std::filesystem;
using engine::SaveDocument;
using engine::SaveFile;

namespace {

// The real file system, counting whole-file reads per path.
class CountingFileLayer : public engine::PosixFileLayer {
public:
    engine::Bytes read(const std::string& path) override {
        ++reads[path];
        return PosixFileLayer::read(path);
    }
    std::map<std::string, int> reads;
};

int32_t level() {
    const SaveDocument& doc = LocalSaveStore::Document();
    return doc.hasKey("CurLevel") ? doc.load<int32_t>("CurLevel") : -1;
}

void commitLevel(int32_t v) { SaveFile::save<int32_t>("CurLevel", v, LocalSaveStore::Settings()); }

// Puts the modification time of `path` back to what it was before `change`.
void keepingModificationTime(const std::string& path, const std::function<void()>& change) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    change();
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

class StoreRead : public SaveStoreTest {
protected:
    CountingFileLayer files;
    engine::ScopedFileLayer use{files};
    int mainReads() { return files.reads[mainPath()]; }
};

TEST_F(StoreRead, ReadsAfterACommitOrALoadComeFromMemory) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    commitLevel(4);
    int before = mainReads();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(level(), 4);
    EXPECT_EQ(mainReads(), before) << "the committed content was read from the file again";

    // A new process: the first read decrypts the file, the later ones do not.
    ASSERT_TRUE(restart());
    before = mainReads();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(level(), 4);
    EXPECT_EQ(mainReads(), before + 1);
}

TEST_F(StoreRead, AFileChangedUnderneathIsReadAgain) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int32_t expected;  // -1: no value (the file is gone)
    };
    const Case cases[] = {
        {"replaced by another writer's file of the same size",
         [this] {
             plant("other", versioned(7));
             fs::rename(file("other"), mainPath());
         },
         7},
        {"rewritten in place, same size, modification time put back",
         [this] {
             keepingModificationTime(mainPath(), [&] {
                 writeBytes(mainPath(), engine::encryptSaveContent(password(), versioned(8).toBytes()));
             });
         },
         8},
        {"restored by hand from the backup",
         [this] {
             fs::copy_file(mainPath() + ".bak", mainPath(), fs::copy_options::overwrite_existing);
         },
         5},
        {"removed", [this] { fs::remove(mainPath()); }, -1},
    };
    for (const Case& c : cases) {
        LocalSaveStore::ResetState();
        for (const auto& n : names()) fs::remove_all(file(n));
        ASSERT_TRUE(LocalSaveStore::Prepare()) << c.what;
        commitLevel(5);
        commitLevel(6);
        ASSERT_EQ(level(), 6) << c.what;
        c.change();
        EXPECT_EQ(level(), c.expected) << c.what;
    }
}

// A damaged file fails the read as it did before there was a copy in memory,
// and a commit on top of it is refused.
TEST_F(StoreRead, AFileDamagedUnderneathFailsTheReadAndTheCommit) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    commitLevel(6);
    ASSERT_EQ(level(), 6);
    const engine::Bytes damaged(readBytes(mainPath()).size(), 0x41);
    writeBytes(mainPath(), damaged);
    EXPECT_ANY_THROW(level());
    EXPECT_ANY_THROW(commitLevel(7));
    EXPECT_EQ(readBytes(mainPath()), damaged);
}

// A commit that fails after the backup was rotated (a folder stands where
// ".bak" goes) leaves reads on what the main file holds, not on the content
// that did not go in.
TEST_F(StoreRead, AFailedCommitIsNotServed) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    commitLevel(6);
    ASSERT_EQ(level(), 6);
    fs::remove(mainPath() + ".bak");
    fs::create_directory(mainPath() + ".bak");
    EXPECT_ANY_THROW(commitLevel(7));
    EXPECT_EQ(level(), 6);
    fs::remove(mainPath() + ".bak");
    commitLevel(8);
    EXPECT_EQ(level(), 8);
}

TEST_F(StoreRead, ReadingBeforeTheStoreIsReadyFails) {
    try {
        (void)LocalSaveStore::Document();
        ADD_FAILURE() << "read before Prepare";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Local save is not ready.");
    }
}
