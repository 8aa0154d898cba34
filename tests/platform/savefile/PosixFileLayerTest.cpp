// The real file layer on a real folder: a write never reaches another file
// through what is planted at its path, and what it creates is the owner's only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/savefile/FileError.h"
#include "engine/savefile/PosixFileLayer.h"
#include "engine/savefile/SaveFile.h"
#include "support/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

unsigned modeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

bool isPlainFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

}  // namespace

TEST(PosixFileLayer, WritingReplacesWhateverIsPlantedAtThePath) {
    TempFolder dir;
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
        put(victim, "not the game's");
        const std::string path = dir.file("f" + std::to_string(n++) + ".tmp");
        c.plant(path);
        writeFileDurably(layer, path, asBytes(std::string("new content")));
        EXPECT_EQ(slurp(victim), "not the game's") << c.what;
        EXPECT_FALSE(fs::exists(outside.file("created-through-link"))) << c.what;
        EXPECT_TRUE(isPlainFile(path)) << c.what;
        EXPECT_EQ(slurp(path), "new content") << c.what;
        EXPECT_EQ(modeOf(path), 0600u) << c.what;
    }
}

TEST(PosixFileLayer, AFolderInTheWayIsAnErrorAndStays) {
    TempFolder dir;
    PosixFileLayer layer;
    fs::create_directory(dir.file("x.bak"));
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
    const mode_t old = ::umask(0);  // even with no umask at all
    layer.createDirectories(dir.file("a/b"));
    writeFileDurably(layer, dir.file("a/b/save"), asBytes(std::string("x")));
    put(dir.file("plain"), "x");
    ::chmod(dir.file("plain").c_str(), 0644);
    copyFileDurably(layer, dir.file("plain"), dir.file("a/copy"));
    ::umask(old);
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
    EXPECT_EQ(commits, 2);
    SaveDocument doc = SaveFile::readDocument(s);
    EXPECT_EQ(doc.keys(), (std::vector<std::string>{"keep", "a", "b", "c"}));
    EXPECT_EQ(doc.load<int32_t>("keep"), 7);
    // An edit that throws writes nothing.
    EXPECT_THROW(SaveFile::edit(s,
                                [](SaveDocument& d) {
                                    d.save<int32_t>("a", 100);
                                    throw std::runtime_error("changed my mind");
                                }),
                 std::runtime_error);
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(SaveFile::load<int32_t>("a", 0, s), 1);
    SaveFile::setCommitHook(nullptr);
}
