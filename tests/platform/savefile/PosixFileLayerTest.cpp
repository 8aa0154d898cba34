// The real file layer on a real folder: a write never reaches another file
// through what is planted at its path, and what it creates is the owner's only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/savefile/FileError.h"
#include "engine/savefile/PosixFileLayer.h"
#include "engine/savefile/SaveFile.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Follows links and gives an empty string for a file that cannot be opened.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes in place, through links and keeping the inode, which is what the layer under test must
// not do. The stream is a temporary, so the file is closed when the statement ends.
void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// lstat looks at the name itself and not at what a link points to. A missing file gives 0, which
// no expected mode equals.
unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// One link means that no other name shares the content, so a leftover hard link fails this just as
// a symbolic link does.
bool isPlainFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

}  // namespace

TEST(PosixFileLayer, WritingReplacesWhateverIsPlantedAtThePath) {
    TempFolder dir;
    // Stands for a place the write has no business in: a planted link leads here, and any change
    // here shows that it was followed.
    TempFolder outside("velmora_outside");
    const std::string victim = outside.file("victim.txt");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
    };
    const Case cases[] = {
        {"link to a file elsewhere", [&](const std::string& p) { fs::create_symlink(victim, p); }},
        {"dangling link", [&](const std::string& p) { fs::create_symlink(outside.file("created-through-link"), p); }},
        {"hard link", [&](const std::string& p) { fs::create_hard_link(victim, p); }},
        {"named pipe", [&](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"ordinary file", [&](const std::string& p) { put(p, "older content"); }},
    };
    PosixFileLayer layer;
    int n = 0;
    for (const auto& c : cases) {
        // Restored for each case, so damage done in one does not carry over into the next.
        put(victim, "not the game's");
        const std::string path = dir.file("f" + std::to_string(n++) + ".tmp");
        // An ASSERT inside a plant function leaves only that function; the checks below still run.
        c.plant(path);
        writeFileDurably(layer, path, asBytes(std::string("new content")));
        EXPECT_EQ(slurp(victim), "not the game's") << c.what;
        EXPECT_FALSE(fs::exists(outside.file("created-through-link"))) << c.what;
        EXPECT_TRUE(isPlainFile(path)) << c.what;
        EXPECT_EQ(slurp(path), "new content") << c.what;
        // The new file does not inherit the mode of what stood there, such as the pipe's.
        EXPECT_EQ(modeOf(path), 0600u) << c.what;
    }
}

TEST(PosixFileLayer, AFolderInTheWayIsAnErrorAndStays) {
    TempFolder dir;
    PosixFileLayer layer;
    fs::create_directory(dir.file("x.bak"));
    // With something inside, the folder would show any attempt to clear it out of the way.
    put(dir.file("x.bak/inside"), "kept");
    EXPECT_THROW(writeFileDurably(layer, dir.file("x.bak"), asBytes(std::string("a"))), FileError);
    EXPECT_EQ(slurp(dir.file("x.bak/inside")), "kept");
    // A pipe or folder is never read as a file (a pipe would block the read).
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    EXPECT_THROW(layer.read(dir.file("pipe")), FileError);
    EXPECT_THROW(layer.read(dir.file("x.bak")), FileError);
}

TEST(PosixFileLayer, FilesAndFoldersAreTheOwnersOnly) {
    TempFolder dir;
    PosixFileLayer layer;
    // With umask 0 the system takes no permission bits away, so the modes checked below come from
    // the layer's own calls. The umask belongs to the whole process and is put back afterwards.
    const mode_t old = ::umask(0);  // even with no umask at all
    layer.createDirectories(dir.file("a/b"));
    writeFileDurably(layer, dir.file("a/b/save"), asBytes(std::string("x")));
    put(dir.file("plain"), "x");
    ::chmod(dir.file("plain").c_str(), 0644);
    // The source is 0644, yet the copy must be 0600: contents are copied, permissions are not.
    copyFileDurably(layer, dir.file("plain"), dir.file("a/copy"));
    ::umask(old);
    // Both levels made by the one call are checked, not just the innermost.
    EXPECT_EQ(modeOf(dir.file("a")), 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b")), 0700u);
    EXPECT_EQ(modeOf(dir.file("a/b/save")), 0600u);
    EXPECT_EQ(modeOf(dir.file("a/copy")), 0600u);
    // Through the library: the temporary file and the installed one.
    SaveFileSettings s{dir.file("d.es3"), SaveEncryption::Aes, "pw"};
    SaveFile::setCommitHook(nullptr);
    SaveFile::save<int32_t>("k", 1, s);
    EXPECT_EQ(modeOf(s.path), 0600u);
}

TEST(SaveFile, EditChangesSeveralKeysInOneCommit) {
    TempFolder dir;
    SaveFileSettings s{dir.file("d.es3"), SaveEncryption::Aes, "pw"};
    int commits = 0;
    // Counts the commits and returns false; the reads below still find the data in the file.
    SaveFile::setCommitHook([&](const SaveFileSettings&) {
        ++commits;
        return false;
    });
    SaveFile::save<int32_t>("keep", 7, s);
    SaveFile::edit(s, [](SaveDocument& d) {
        d.save<int32_t>("a", 1);
        d.save<int32_t>("b", 2);
        d.save<std::string>("c", "three");
    });
    // One commit for the save and one for the edit, although the edit set three keys.
    EXPECT_EQ(commits, 2);
    SaveDocument doc = SaveFile::readDocument(s);
    // Keys keep the order in which they were added, and the edit started from the stored document,
    // so "keep" is still there and comes first.
    EXPECT_EQ(doc.keys(), (std::vector<std::string>{"keep", "a", "b", "c"}));
    EXPECT_EQ(doc.load<int32_t>("keep"), 7);
    // An edit that throws writes nothing.
    EXPECT_THROW(SaveFile::edit(s,
                                [](SaveDocument& d) {
                                    // Changes the document in memory before the throw, so a commit
                                    // made in spite of it would store 100.
                                    d.save<int32_t>("a", 100);
                                    throw std::runtime_error("changed my mind");
                                }),
                 std::runtime_error);
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(SaveFile::load<int32_t>("a", 0, s), 1);
    // The hook refers to the local counter, so it has to be removed before the test returns.
    SaveFile::setCommitHook(nullptr);
}

// A second name for a file of one name; anything else is refused as
// unsupported (the caller copies instead) or is an error.
TEST(PosixFileLayer, LinksOnlyAPlainFileOfOneName) {
    TempFolder dir;
    PosixFileLayer layer;
    writeFileDurably(layer, dir.file("save"), asBytes(std::string("content")));
    layer.link(dir.file("save"), dir.file("save.second"));
    EXPECT_EQ(slurp(dir.file("save.second")), "content");
    // Equal inodes show that the second name is a real link and not a copy with the same content.
    EXPECT_EQ(layer.identify(dir.file("save"), 0)->inode, layer.identify(dir.file("save.second"), 0)->inode);
    // A write at one name makes a new file there; the other name keeps the old one.
    writeFileDurably(layer, dir.file("save"), asBytes(std::string("newer")));
    EXPECT_EQ(slurp(dir.file("save.second")), "content");
    EXPECT_TRUE(isPlainFile(dir.file("save.second")));

    put(dir.file("target"), "x");
    fs::create_symlink(dir.file("target"), dir.file("symlink"));
    // Given mode 0600, so that its second name is the one reason left for refusing it.
    put(dir.file("shared"), "x");
    ::chmod(dir.file("shared").c_str(), 0600);
    fs::create_hard_link(dir.file("shared"), dir.file("shared.other"));
    fs::create_directory(dir.file("folder"));
    // The reverse case: a single name, but mode 0644.
    put(dir.file("readable"), "x");
    ::chmod(dir.file("readable").c_str(), 0644);
    struct Case {
        const char* what;
        std::string from, to;
        bool unsupported;  // else a plain FileError
    };
    const Case cases[] = {
        {"a symbolic link", dir.file("symlink"), dir.file("l1"), true},
        {"a file with another name", dir.file("shared"), dir.file("l2"), true},
        {"a folder", dir.file("folder"), dir.file("l3"), true},
        {"a file others may read (the new name would be readable too)", dir.file("readable"), dir.file("l5"), true},
        {"a missing file", dir.file("missing"), dir.file("l4"), false},
        {"a name that is taken", dir.file("save"), dir.file("target"), false},
    };
    for (const Case& c : cases) {
        // Three outcomes are told apart: no exception is a failure, the unsupported error must
        // match the flag, and any other FileError must not. The more specific handler stands
        // first.
        try {
            layer.link(c.from, c.to);
            ADD_FAILURE() << c.what << " was linked";
        } catch (const FileLinkUnsupportedError&) {
            EXPECT_TRUE(c.unsupported) << c.what;
        } catch (const FileError&) {
            EXPECT_FALSE(c.unsupported) << c.what;
        }
        // "target" existed before, so it is checked by content after the loop. symlink_status does
        // not follow links, so even a dangling link left at the new name would be noticed.
        if (c.to != dir.file("target")) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(c.to))) << c.what;
        }
    }
    EXPECT_EQ(slurp(dir.file("target")), "x");
}

TEST(PosixFileLayer, IdentityTellsEveryNewVersionOfAFileApart) {
    TempFolder dir;
    PosixFileLayer layer;
    const std::string path = dir.file("f");
    put(path, "0123456789abcdef");
    // The second argument is the number of leading bytes kept in head. value() throws when there
    // is no identity, which fails the test here.
    const FileIdentity first = layer.identify(path, 4).value();
    EXPECT_EQ(first.size, 16u);
    EXPECT_EQ(first.head, Bytes({'0', '1', '2', '3'}));
    EXPECT_EQ(layer.identify(path, 4), first) << "nothing changed";
    EXPECT_EQ(layer.identify(path, 64)->head.size(), 16u) << "the head of a short file is all of it";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"replaced by a rename", [&] {
             // Content and size are the same as before; the rename brings in a different file
             // under the old name.
             put(dir.file("g"), "0123456789abcdef");
             fs::rename(dir.file("g"), path);
         }},
        {"rewritten in place with other first bytes, same size and times", [&] {
             // The times are noted before the rewrite and put back after it. The inode and size
             // stay the same too, so the first bytes have to reveal the change.
             struct stat st {};
             ASSERT_EQ(::stat(path.c_str(), &st), 0);
             put(path, "X123456789abcdef");
             const struct timespec times[2] = {st.st_atim, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
        {"grown", [&] { std::ofstream(path, std::ios::binary | std::ios::app) << "more"; }},
    };
    for (const Case& c : cases) {
        // The changes build on one another in the same file, so each is compared with the state
        // just before it. In the last one the head stays the same and the size grows from 16 to
        // 20.
        const FileIdentity before = layer.identify(path, 4).value();
        c.change();
        EXPECT_NE(layer.identify(path, 4), before) << c.what;
    }
    // A missing file is a normal answer and not an error, and a folder is treated the same way.
    EXPECT_EQ(layer.identify(dir.file("missing"), 4), std::nullopt);
    fs::create_directory(dir.file("folder"));
    EXPECT_EQ(layer.identify(dir.file("folder"), 4), std::nullopt);
}
