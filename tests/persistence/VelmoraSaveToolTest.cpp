#include <gtest/gtest.h>
#include <sys/wait.h>

#include "SaveStoreFixture.h"
#include "engine/crypto/CryptoError.h"

namespace {

struct ToolRun {
    int exitCode;
    std::string out;
};

ToolRun runTool(const std::string& args) {
    std::string cmd = std::string(VELMORA_BINARY_DIR) + "/tools/velmora-save/velmora-save " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = ::pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

class VelmoraSaveTool : public SaveStoreTest {
protected:
    std::map<std::string, engine::Bytes> contents() {
        std::map<std::string, engine::Bytes> m;
        for (const auto& n : names()) m[n] = readBytes(file(n));
        return m;
    }
    std::string folder() const { return dir.path().string(); }
};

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
    try {
        engine::decryptSaveContent("wrong", readBytes(mainPath()));
    } catch (const engine::CryptoError&) {
        paddingFails = true;
    }
    EXPECT_EQ(runTool("dump " + mainPath() + " --password wrong").exitCode, paddingFails ? 2 : 3);
    EXPECT_EQ(runTool("dump " + file("absent.es3")).exitCode, 1);
    EXPECT_EQ(runTool("dump").exitCode, 64);
}

TEST_F(VelmoraSaveTool, CheckReportsWhatTheStartWouldDoAndChangesNothing) {
    struct Step {
        const char* what;
        std::function<void()> arrange;
        int exitCode;
        const char* verdict;
    };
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
        auto before = contents();
        ToolRun r = runTool("check " + folder() + " --device-id " + kDeviceId);
        EXPECT_EQ(r.exitCode, s.exitCode) << s.what << "\n" << r.out;
        EXPECT_TRUE(has(r.out, s.verdict)) << s.what << "\n" << r.out;
        EXPECT_EQ(contents(), before) << s.what;
    }
    EXPECT_TRUE(has(runTool("check " + folder()).out, "SaveData.local-v1.es3: INVALID: NotSupportedError"));
}
