// Power fails at every sync of a sequence of commits, with every unsynced
// write kept, dropped or garbled at random. The store must come back with the
// value before or after the interrupted commit, or block without deleting
// anything; never with less than the last value whose commit had returned.
#include <gtest/gtest.h>

#include <sstream>

#include "SimulatedFileLayer.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/savefile/SaveFile.h"
#include "persistence/LocalSaveStore.h"

namespace {

constexpr int kCommits = 4;
const char* kRoot = "/sim/data";

struct Result {
    std::string problem;  // empty when the outcome is acceptable
    bool blocked = false;
    int syncs = 0;
    int changes = 0;
};

int32_t storedLevel() { return engine::SaveFile::load<int32_t>("CurLevel", 0, LocalSaveStore::Settings()); }

bool validates(const std::string& path) {
    try {
        LocalSaveStore::Validate(LocalSaveStore::NewSettings(path), true);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Commit v of a multi-key sequence: three keys that belong together, as an
// economy operation writes a resource's base, stamp and surplus.
void commitTogether(int32_t v) {
    engine::SaveFile::edit(LocalSaveStore::Settings(), [v](engine::SaveDocument& doc) {
        doc.save<int32_t>("CurLevel", v);
        doc.save<int32_t>("Strength", 100 - v);
        doc.save<int32_t>("0RecoverTimeStamp", 1000 + v);
    });
}

// The commit the three keys come from, or a text saying they are torn apart.
std::string togetherProblem(int32_t& v) {
    const engine::SaveDocument doc = engine::SaveFile::readDocument(LocalSaveStore::Settings());
    auto get = [&](const char* k, int32_t none) { return doc.hasKey(k) ? doc.load<int32_t>(k) : none; };
    v = get("CurLevel", 0);
    const int32_t strength = get("Strength", 100), stamp = get("0RecoverTimeStamp", 1000);
    if (strength != 100 - v || stamp != 1000 + v)
        return "torn commit: CurLevel " + std::to_string(v) + ", Strength " + std::to_string(strength) + ", stamp " +
               std::to_string(stamp);
    return "";
}

struct Sequence {
    bool lyingSyncs = false;
    bool replaceUnsupported = false;
    // Each commit writes three keys in one commit (else one key).
    bool multiKey = false;
    // A restart (a new process: Prepare, with its write probe) after this many commits; 0: none.
    int restartAfter = 0;
    // Hard links refused: the backup is a copy.
    bool linkUnsupported = false;
    // Power fails at the n-th change of any kind (file opened, written or
    // synced, rename, link, removal) instead of the n-th sync.
    bool cutAtChanges = false;
};

Result runSequence(int failAt, uint32_t seed, bool lyingSyncs, bool replaceUnsupported = false);

// Prepare on an empty folder, then commits 1..kCommits (one key or three
// together), with a restart between two of them when asked; power fails at
// sync `failAt` (0: never).
Result runSequence(int failAt, uint32_t seed, const Sequence& q) {
    const bool lyingSyncs = q.lyingSyncs, replaceUnsupported = q.replaceUnsupported;
    Result r;
    SimulatedFileLayer fs;
    fs.createDirectories(kRoot);
    fs.setSyncsIgnored(lyingSyncs);
    fs.setReplaceUnsupported(replaceUnsupported);
    fs.setLinkUnsupported(q.linkUnsupported);
    if (q.cutAtChanges)
        fs.failAtChange(failAt);
    else
        fs.failAtSync(failAt);
    engine::ScopedFileLayer use(fs);
    engine::ScopedSetting root(LocalSaveStore::DataDirSetting, kRoot);
    LocalSaveStore::ResetState();

    int lastReturned = -1;  // -1: not even the first Prepare returned
    try {
        if (!LocalSaveStore::Prepare()) return {"the first Prepare failed", false, 0};
        lastReturned = 0;
        for (int v = 1; v <= kCommits; ++v) {
            if (q.multiKey)
                commitTogether(v);
            else
                engine::SaveFile::save<int32_t>("CurLevel", v, LocalSaveStore::Settings());
            lastReturned = v;
            if (v == q.restartAfter) {
                LocalSaveStore::ResetState();
                if (!LocalSaveStore::Prepare()) return {"the restart's Prepare failed", false, 0};
            }
        }
        r.syncs = fs.syncCount();
        r.changes = fs.changeCount();
        LocalSaveStore::ResetState();
        return r;
    } catch (const PowerLoss&) {
    }

    std::mt19937 rng(seed);
    fs.losePower(rng);
    auto before = fs.snapshot();
    LocalSaveStore::ResetState();
    std::ostringstream why;
    if (LocalSaveStore::Prepare()) {
        int32_t found = storedLevel();
        int32_t lower = std::max(lastReturned, 0);
        const std::string torn = q.multiKey ? togetherProblem(found) : "";
        if (!torn.empty()) {
            why << torn;
        } else if (found != lower && found != lastReturned + 1) {
            why << "last returned commit " << lastReturned << ", found " << found;
        } else if (const std::string bak = LocalSaveStore::MainPath() + LocalSaveStore::BackupSuffix;
                   !lyingSyncs && fs.exists(bak) && !validates(bak)) {
            // The backup is only ever a name of a synced file: never damaged.
            why << "the backup is damaged";
        } else {
            // The recovered store goes on working.
            engine::SaveFile::save<int32_t>("CurLevel", 100, LocalSaveStore::Settings());
            if (storedLevel() != 100) why << "a commit after recovery was lost";
        }
    } else {
        r.blocked = true;
        auto after = fs.snapshot();
        for (const auto& [name, bytes] : before) {
            auto it = after.find(name);
            if (it == after.end() || it->second != bytes) why << "blocked and changed " << name << "; ";
        }
    }
    r.problem = why.str();
    LocalSaveStore::ResetState();
    return r;
}

Result runSequence(int failAt, uint32_t seed, bool lyingSyncs, bool replaceUnsupported) {
    Sequence q;
    q.lyingSyncs = lyingSyncs;
    q.replaceUnsupported = replaceUnsupported;
    return runSequence(failAt, seed, q);
}

class PowerLossTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setConsoleEnabled(false); }
    void TearDown() override { engine::Log::setConsoleEnabled(true); }
};

}  // namespace

TEST_F(PowerLossTest, EveryCrashPointRecoversTheValueBeforeOrAfter) {
    Result dry = runSequence(0, 0, false);
    ASSERT_EQ(dry.problem, "");
    // The create, then each commit: the temporary file's sync and the folder's.
    ASSERT_EQ(dry.syncs, 2 + kCommits * 2);
    int runs = 0, blocked = 0;
    for (int n = 1; n <= dry.syncs; ++n) {
        for (uint32_t seed = 1; seed <= 24; ++seed) {
            Result r = runSequence(n, seed * 7919u + static_cast<uint32_t>(n), false);
            ++runs;
            blocked += r.blocked;
            EXPECT_EQ(r.problem, "") << "power lost at sync " << n << ", seed " << seed;
        }
    }
    // With the temporary file synced before its rename, the main file is never torn.
    EXPECT_EQ(blocked, 0) << "of " << runs << " runs";
    std::cout << "power-loss runs: " << runs << " over " << dry.syncs << " sync points, blocked: " << blocked << "\n";
}

// A file system without an atomic replace: the main file is deleted and the
// new one moved in, with the verified backup in place; a loss in between is
// recovered from the backup (the value before the commit).
TEST_F(PowerLossTest, WithoutAtomicReplaceTheBackupBridgesTheGap) {
    Result dry = runSequence(0, 0, false, true);
    ASSERT_EQ(dry.problem, "");
    for (int n = 1; n <= dry.syncs; ++n)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            Result r = runSequence(n, seed * 104729u + static_cast<uint32_t>(n), false, true);
            EXPECT_EQ(r.problem, "") << "power lost at sync " << n << ", seed " << seed;
            EXPECT_FALSE(r.blocked) << "power lost at sync " << n << ", seed " << seed;
        }
}

// The same test on a disk whose syncs do nothing finds lost commits: it can fail.
TEST_F(PowerLossTest, WithoutRealSyncsCommitsAreLost) {
    Result dry = runSequence(0, 0, true);
    ASSERT_EQ(dry.problem, "");
    int bad = 0;
    for (int n = 1; n <= dry.syncs; ++n)
        for (uint32_t seed = 1; seed <= 8; ++seed) bad += !runSequence(n, seed, true).problem.empty();
    EXPECT_GT(bad, 0);
}

// Commits of three keys together, with a restart (whose start-up writes its
// probe copies) between the second and the third: wherever power fails, the
// three keys come back from one and the same commit, before or after the
// interrupted one, and the store never blocks.
TEST_F(PowerLossTest, MultiKeyCommitsAndARestartComeBackWhole) {
    for (const bool replaceUnsupported : {false, true}) {
        Sequence q;
        q.multiKey = true;
        q.restartAfter = 2;
        q.replaceUnsupported = replaceUnsupported;
        Result dry = runSequence(0, 0, q);
        ASSERT_EQ(dry.problem, "");
        int runs = 0;
        for (int n = 1; n <= dry.syncs; ++n)
            for (uint32_t seed = 1; seed <= 16; ++seed) {
                Result r = runSequence(n, seed * 65537u + static_cast<uint32_t>(n), q);
                ++runs;
                EXPECT_EQ(r.problem, "") << "power lost at sync " << n << ", seed " << seed
                                         << (replaceUnsupported ? ", no atomic replace" : "");
                EXPECT_FALSE(r.blocked) << "power lost at sync " << n << ", seed " << seed;
            }
        std::cout << "multi-key power-loss runs" << (replaceUnsupported ? " (no atomic replace)" : "") << ": " << runs
                  << " over " << dry.syncs << " sync points\n";
    }
}

// Power fails before every single change of the commit sequence (the
// temporary file's creation, its write and sync, the link of the current
// file as ".bak.next", the rename onto ".bak", the rename onto the main file,
// the folder sync, a restart's probe), with and without hard links, with a
// random prefix of the unsynced folder changes kept: the store comes back
// with the last committed or the previous state of all keys, the backup is
// never damaged, and it never blocks.
TEST_F(PowerLossTest, ACutBeforeAnyChangeKeepsTheLastOrThePreviousCommit) {
    for (const bool linkUnsupported : {false, true}) {
        Sequence q;
        q.multiKey = true;
        q.restartAfter = 2;
        q.linkUnsupported = linkUnsupported;
        q.cutAtChanges = true;
        Result dry = runSequence(0, 0, q);
        ASSERT_EQ(dry.problem, "");
        int runs = 0;
        for (int n = 1; n <= dry.changes; ++n)
            for (uint32_t seed = 1; seed <= 8; ++seed) {
                Result r = runSequence(n, seed * 31337u + static_cast<uint32_t>(n), q);
                ++runs;
                EXPECT_EQ(r.problem, "") << "power lost at change " << n << ", seed " << seed
                                         << (linkUnsupported ? ", no links" : "");
                EXPECT_FALSE(r.blocked) << "power lost at change " << n << ", seed " << seed;
            }
        std::cout << "change-point power-loss runs" << (linkUnsupported ? " (no links)" : "") << ": " << runs
                  << " over " << dry.changes << " changes\n";
    }
}
