/*
 * Runs the save tool as a separate process on folders arranged through the fixture, and checks its
 * exit code and standard output. The tests cover the dump of a save, the verdict of the check
 * command, and whether that verdict matches what the store in this process does on the same files.
 * Folder snapshots taken before and after show that a check leaves the files alone.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "ReadOnlyFolder.h"
#include "SaveStoreFixture.h"
#include "engine/crypto/CryptoError.h"

namespace {

// An exit code of -1 means the tool could not be started or did not end normally.
struct ToolRun {
    int exitCode;
    std::string out;
};

ToolRun runTool(const std::string& args) {
    // The arguments are pasted into a shell command, so they split at spaces and paths must
    // contain none. Error output is dropped; only standard output can be checked.
    std::string cmd = std::string(VELMORA_BINARY_DIR) + "/tools/velmora-save/velmora-save " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose gives a wait status, not the exit code itself, so it is decoded below.
    int status = ::pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

class VelmoraSaveTool : public SaveStoreTest {
protected:
    // Snapshot to compare before and after. The trailing slash keeps a folder apart from a file of
    // the same name; what is inside a folder is not recorded.
    std::map<std::string, engine::Bytes> contents() {
        std::map<std::string, engine::Bytes> m;
        for (const auto& n : names()) {
            if (std::filesystem::is_directory(file(n)))
                m[n + "/"] = {};  // a folder: its presence is what counts
            else
                m[n] = readBytes(file(n));
        }
        return m;
    }
    std::string folder() const { return dir.path().string(); }
};

// Expected exit codes: 0 for a dump, 1 for an absent file, 2 for failed decryption, 3 for content
// that is not JSON, 64 for a missing argument.
TEST_F(VelmoraSaveTool, DumpPrintsTheDecryptedContent) {
    ASSERT_TRUE(LocalSaveStore::Prepare());
    engine::SaveFile::save<int32_t>("CurLevel", 17, LocalSaveStore::Settings());
    ToolRun r = runTool("dump " + mainPath());
    EXPECT_EQ(r.exitCode, 0);
    auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["CurLevel"]["value"], 17);
    EXPECT_EQ(json["__LocalSaveVersion"]["__type"], "int32");

    // A wrong password fails at the padding, except for the ~1 in 256 random IVs
    // whose garbage ends in valid padding: then the content is not JSON.
    bool paddingFails = false;
    // Tries the same wrong password on the same bytes here. The IV is in the file, so the tool
    // must meet the same result, and the expected code can be chosen as 2 or 3.
    try {
        engine::decryptSaveContent("wrong", readBytes(mainPath()));
    } catch (const engine::CryptoError&) {
        paddingFails = true;
    }
    EXPECT_EQ(runTool("dump " + mainPath() + " --password wrong").exitCode, paddingFails ? 2 : 3);
    EXPECT_EQ(runTool("dump " + file("absent.es3")).exitCode, 1);
    EXPECT_EQ(runTool("dump").exitCode, 64);
}

// The steps build on each other in one folder, so their order matters. The fifth damages only the
// backup, because the main file is still damaged from the fourth; the healthy main file is chosen
// while the legacy save still lies beside it.
TEST_F(VelmoraSaveTool, CheckReportsWhatTheStartWouldDoAndChangesNothing) {
    struct Step {
        const char* what;
        std::function<void()> arrange;
        int exitCode;
        const char* verdict;
    };
    // A bare name, as plant adds the folder itself.
    const std::string bak = std::string(LocalSaveStore::MainFileName) + ".bak";
    const Step steps[] = {
        {"empty folder", [] {}, 1, "start would: create a fresh save"},
        {"legacy save", [&] { plant(LocalSaveStore::LegacyFileName, [] { engine::SaveDocument d; d.save<int32_t>("CurLevel", 2); return d; }(), kDeviceId); },
         1, "start would: migrate the earlier version's save"},
        {"healthy main", [&] { plant(LocalSaveStore::MainFileName, versioned(4)); }, 0, "start would: use the main file"},
        {"damaged main, good backup", [&] { writeBytes(mainPath(), engine::Bytes(40, 7)); plant(bak, versioned(3)); }, 1,
         "start would: restore the backup, after setting the main file aside"},
        {"damaged main and backup", [&] { writeBytes(mainPath() + ".bak", engine::Bytes(31, 7)); }, 2, "BLOCK"},
        {"newer main", [&] { engine::SaveDocument d; d.save<int32_t>(LocalSaveStore::VersionKey, 2); plant(LocalSaveStore::MainFileName, d); plant(bak, versioned(3)); },
         2, "a newer save is never replaced"},
    };
    for (const auto& s : steps) {
        s.arrange();
        // Taken after arranging, so only what the tool does can make a difference.
        auto before = contents();
        ToolRun r = runTool("check " + folder() + " --device-id " + kDeviceId);
        EXPECT_EQ(r.exitCode, s.exitCode) << s.what << "\n" << r.out;
        EXPECT_TRUE(has(r.out, s.verdict)) << s.what << "\n" << r.out;
        EXPECT_EQ(contents(), before) << s.what;
    }
    // The folder still holds the version 2 file of the last step. Without the device identifier
    // the tool still gets as far as refusing its version.
    EXPECT_TRUE(has(runTool("check " + folder()).out, "SaveData.local-v1.es3: INVALID: NotSupportedError"));
}

// The tool's verdict against what the game's start then really does, on the
// same folders: folders standing at the save's paths, read-only folders and
// versions the game never wrote included.
TEST_F(VelmoraSaveTool, CheckAgreesWithTheGameOnTheSameFolders) {
    namespace fs = std::filesystem;
    // A full path this time, for create_directory; where plant is used, the cases build the bare
    // name.
    const std::string bak = mainPath() + ".bak";
    // Unlike versioned, which fixes the version at 1, this takes the version and fixes the level.
    auto versionOnly = [](int32_t v) {
        engine::SaveDocument d;
        d.save<int32_t>(LocalSaveStore::VersionKey, v);
        d.save<int32_t>("CurLevel", 1);
        return d;
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool readOnly;
        const char* verdict;  // a part of the tool's "start would:" line
    };
    const Case cases[] = {
        {"empty folder", [] {}, false, "create a fresh save"},
        {"healthy main", [&] { plant(LocalSaveStore::MainFileName, versioned(4)); }, false, "use the main file"},
        {"damaged main, good backup", [&] { writeBytes(mainPath(), engine::Bytes(40, 7)); plant(std::string(LocalSaveStore::MainFileName) + ".bak", versioned(3)); },
         false, "restore the backup, after setting the main file aside"},
        {"folder at the main file's path", [&] { fs::create_directory(mainPath()); }, false, "BLOCK"},
        {"folder at the main path, good backup",
         [&] { fs::create_directory(mainPath()); plant(std::string(LocalSaveStore::MainFileName) + ".bak", versioned(3)); },
         false, "BLOCK"},
        {"healthy main, folder at .bak", [&] { plant(LocalSaveStore::MainFileName, versioned(4)); fs::create_directory(bak); },
         false, "BLOCK (the save cannot be written in this folder"},
        {"healthy main, folder at .tmp",
         [&] { plant(LocalSaveStore::MainFileName, versioned(4)); fs::create_directory(mainPath() + ".tmp"); }, false, "BLOCK"},
        {"version 0", [&] { plant(LocalSaveStore::MainFileName, versionOnly(0)); }, false,
         "BLOCK (the main file has save version 0, which no version of the game writes"},
        {"version -1", [&] { plant(LocalSaveStore::MainFileName, versionOnly(-1)); }, false,
         "BLOCK (the main file has save version -1, which no version of the game writes"},
        {"version 2", [&] { plant(LocalSaveStore::MainFileName, versionOnly(2)); }, false,
         "BLOCK (the main file cannot be used; a newer save is never replaced"},
        {"read-only folder, healthy main", [&] { plant(LocalSaveStore::MainFileName, versioned(4)); }, true,
         "BLOCK (the save cannot be written in this folder"},
        {"read-only empty folder", [] {}, true, "BLOCK"},
    };
    // What the tool says and what the start then does, as exit codes: 0 use,
    // 1 repaired or created, 2 blocked.
    auto gameOutcome = [] {
        LocalSaveStore::ResetState();
        if (!LocalSaveStore::Prepare()) return 2;
        return LocalSaveStore::LastOutcome() == LocalSaveStore::PrepareOutcome::Used ? 0 : 1;
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, unlike the steps of the test above. The folder
        // itself stays, since the store's setting points to it.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        c.arrange();
        const auto before = contents();
        ToolRun tool;
        int game = -1;
        if (c.readOnly) {
            // Both run in a child for whom the folder is read-only; the child
            // reports the tool's exit code and the game's outcome.
            const fs::path out = fs::temp_directory_path() / ("velmora_tool_out_" + std::to_string(::getpid()));
            // The output file lies outside the read-only folder, and its name is built before the
            // fork so that parent and child agree on it. A leftover is removed first, as the child
            // may run as another user.
            fs::remove(out);
            const int code = runWithReadOnlyFolder(dir.path().string(), [&] {
                ToolRun r = runTool("check " + folder());
                // The temporary stream closes at the end of this statement, which writes the text
                // out; the child ends with _exit, which would not flush it.
                std::ofstream(out) << r.out;
                // Packs two digits into one exit status: tool 2 and game 2 give 22, split again
                // below by / 10 and % 10. If the child cannot change its user it exits with 111,
                // which splits into 11 and 1 and fails the comparison.
                return r.exitCode * 10 + gameOutcome();
            });
            ASSERT_GE(code, 0) << c.what;
            tool.exitCode = code / 10;
            game = code % 10;
            // The child had its own copy of memory, so the tool's text can only come back through
            // the file.
            std::ifstream in(out);
            tool.out.assign(std::istreambuf_iterator<char>(in), {});
            fs::remove(out);
            EXPECT_EQ(contents(), before) << c.what << ": something changed the read-only folder";
        } else {
            tool = runTool("check " + folder());
            EXPECT_EQ(contents(), before) << c.what << ": the tool changed the folder";
            // Must follow the tool run and the comparison, because the start itself may create or
            // repair files.
            game = gameOutcome();
        }
        EXPECT_EQ(tool.exitCode, game) << c.what << "\n" << tool.out << "game: " << game;
        EXPECT_TRUE(has(tool.out, std::string("start would: ") + c.verdict)) << c.what << "\n" << tool.out;
    }
}
