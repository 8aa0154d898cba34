// Child processes run spends and rewards on the real save folder and are
// killed with SIGKILL at random moments. After every kill a restart must find
// each resource exactly as a model of the rules has it before or after the
// interrupted operation: never a stamp without its base, never a lost or
// doubled amount, never the backup needed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <random>

#include "UserDataFixture.h"

namespace {

constexpr int32_t kCap = 100;
constexpr int32_t kWait[2] = {540, 1800};  // Strength, IQ
constexpr int32_t kStepSeconds = 97;       // the clock moves this much before each operation

// The stored triple of one resource.
struct Stored {
    int32_t base = 0, stamp = 0, surplus = 0;
    bool operator==(const Stored&) const = default;
};
struct State {
    Stored r[2];
    bool operator==(const State&) const = default;
};
std::ostream& operator<<(std::ostream& os, const State& s) {
    for (int i = 0; i < 2; ++i) os << (i ? " IQ " : "Strength ") << s.r[i].base << "/" << s.r[i].stamp << "/" << s.r[i].surplus;
    return os;
}

// The rules, written out independently of the code under test.
int32_t amount(const Stored& s, int32_t wait, int32_t now) {
    int64_t v = s.base;
    if (s.stamp != 0 && now > s.stamp) v += (int64_t{now} - s.stamp) / wait;
    return static_cast<int32_t>(std::min<int64_t>(kCap, v) + s.surplus);
}
void setTotal(Stored& s, int32_t wait, int32_t now, int64_t total) {
    total = std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max());
    const int32_t current = amount(s, wait, now);
    const auto base = static_cast<int32_t>(std::min<int64_t>(kCap, total));
    int32_t stamp = 0;
    if (base < kCap) {
        stamp = now;
        if (current < kCap && s.stamp != 0) stamp -= static_cast<int32_t>(std::max<int64_t>(0, int64_t{now} - s.stamp) % wait);
    }
    s = {base, stamp, static_cast<int32_t>(std::max<int64_t>(0, total - kCap))};
}

enum class Kind { Spend, Advert, Fixed };
struct Op {
    Kind kind;
    int type;  // 0 Strength, 1 IQ
    int32_t amount;
};
// Operation i of the whole run, the same in every process.
Op opAt(int i) {
    std::mt19937 rng(static_cast<uint32_t>(i) * 2654435761u + 17u);
    const int type = static_cast<int>(rng() % 2);
    switch (rng() % 5) {
        case 0:
        case 1: return {Kind::Spend, type, type == 0 ? 20 : (rng() % 2 ? 30 : 50)};
        case 2:
        case 3: return {Kind::Advert, type, type == 0 ? 20 : 40};
        default: return {Kind::Fixed, type, static_cast<int32_t>(10 + 10 * (rng() % 3))};
    }
}
int32_t clockAt(int i) { return 1797584400 + i * kStepSeconds; }

State applyModel(State s, int i) {
    const Op op = opAt(i);
    const int32_t now = clockAt(i);
    Stored& r = s.r[op.type];
    const int32_t wait = kWait[op.type];
    const int32_t current = amount(r, wait, now);
    switch (op.kind) {
        case Kind::Spend:
            if (current >= op.amount) setTotal(r, wait, now, int64_t{current} - op.amount);
            break;
        case Kind::Advert: setTotal(r, wait, now, int64_t{current} + op.amount); break;
        case Kind::Fixed:
            setTotal(r, wait, now, current >= 9999 ? current : std::min<int64_t>(int64_t{current} + op.amount, 9999));
            break;
    }
    return s;
}

void runOp(UserDataManger& m, int i) {
    const Op op = opAt(i);
    engine::WallClock::instance().setManual(int64_t{clockAt(i)} * 1000);
    const auto type = op.type == 0 ? ItemType::Strength : ItemType::IQ;
    switch (op.kind) {
        case Kind::Spend: m.SpendItemForEconomy(type, op.amount); break;
        case Kind::Advert: m.AddAdvertisementReward(type, op.amount); break;
        case Kind::Fixed: m.AddFixedReward(type, op.amount); break;
    }
}

}  // namespace

class EconomyKillTest : public UserDataTest {
protected:
    static State storedState() {
        const engine::SaveDocument doc = stored();
        State s;
        for (int n = 0; n < 2; ++n) {
            auto get = [&](const std::string& k) { return doc.hasKey(k) ? doc.load<int32_t>(k) : 0; };
            const std::string p = std::to_string(n);
            s.r[n] = {get(n == 0 ? "Strength" : "IQ"), get(p + "RecoverTimeStamp"), get(p + "AdditionKey")};
        }
        return s;
    }

    // Runs operations first, first+1, ... and reports each index on `fd` once it returned.
    [[noreturn]] void operateForever(int first, int fd) {
        engine::Log::setConsoleEnabled(false);
        try {
            UserDataManger& m = start();
            for (int i = first;; ++i) {
                runOp(m, i);
                if (::write(fd, &i, sizeof i) != sizeof i) ::_exit(4);
            }
        } catch (...) {
            ::_exit(3);
        }
    }
};

TEST_F(EconomyKillTest, KilledOperationsLeaveTheStateBeforeOrAfterThem) {
    // A kill loses nothing the page cache holds, on any file system: a folder
    // in memory gives the same outcomes without waiting for the disk's syncs.
    TempFolder folder("velmora_kill", TempFolder::inMemoryBase());
    engine::ScopedSetting inMemory(LocalSaveStore::DataDirSetting, folder.path().string());
    start();
    engine::WallClock::instance().setManual(int64_t{clockAt(0)} * 1000);
    State model = storedState();
    int next = 0;  // index of the next operation to run
    int kills = 0, afterCount = 0;
    std::mt19937 rng(2718);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    for (int round = 0; round < 300; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            operateForever(next, fds[1]);
        }
        ::close(fds[1]);
        // Once the child runs operations, kill it at a random moment.
        int done = next - 1, i;
        ASSERT_EQ(::read(fds[0], &i, sizeof i), static_cast<ssize_t>(sizeof i)) << "round " << round;
        done = i;
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, status " << status;
        ++kills;
        while (::read(fds[0], &i, sizeof i) == sizeof i) done = i;
        ::close(fds[0]);

        // The model through every operation that returned, then the one in flight.
        for (int k = next; k <= done; ++k) model = applyModel(model, k);
        const State after = applyModel(model, done + 1);

        start();  // a new process over the folder
        ASSERT_FALSE(LocalSaveStore::RecoveredBackup()) << "round " << round;
        const State found = storedState();
        if (found == after && !(after == model)) {
            model = after;
            next = done + 2;
            ++afterCount;
        } else {
            ASSERT_EQ(found, model) << "round " << round << ", operation " << done + 1 << " in flight; after it: " << after;
            next = done + 1;
        }
    }
    EXPECT_EQ(kills, 300);
    EXPECT_GT(next, 300) << "the children hardly ran any operation";
    std::cout << "economy kills: " << kills << " over " << next << " operations, " << afterCount
              << " found after the interrupted one\n";
}
