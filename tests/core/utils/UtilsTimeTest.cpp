// Unix-second time stamps and local calendar day differences.
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "engine/base/WallClock.h"

using engine::ScopedManualClock;

namespace {
constexpr int32_t kPlus8 = 8 * 3600;
// 2026-03-01 00:00:00 UTC in milliseconds.
const int64_t kMarch1 = engine::daysFromCivil(2026, 3, 1) * 86400000LL;
}  // namespace

TEST(UtilsTime, TimeStampRoundsHalvesToEven) {
    struct { int64_t ms; int32_t seconds; } cases[] = {
        {1500, 2}, {2500, 2}, {3500, 4}, {1499, 1}, {1501, 2}, {0, 0}, {-1500, -2}, {-2500, -2},
        {1766000000500, 1766000000}, {1766000001500, 1766000002},
    };
    for (auto c : cases) {
        ScopedManualClock clock(c.ms);
        EXPECT_EQ(Utils::GetCurrentTimeStamp(), c.seconds) << c.ms << " ms";
    }
}

// Stamps are int32: from 2038-01-19T03:14:08Z on the clock stays at the last
// second (and before 1901 at the first) instead of failing.
TEST(UtilsTime, TimeStampSaturatesAtTheInt32Limits) {
    struct { int64_t ms; int32_t seconds; } cases[] = {
        {int64_t{INT32_MAX} * 1000, INT32_MAX},          // 03:14:07, the last second
        {int64_t{INT32_MAX} * 1000 + 499, INT32_MAX},
        {int64_t{INT32_MAX} * 1000 + 1000, INT32_MAX},   // 03:14:08
        {int64_t{4102444800} * 1000, INT32_MAX},         // 2100-01-01
        {int64_t{INT32_MIN} * 1000, INT32_MIN},
        {int64_t{INT32_MIN} * 1000 - 86400000, INT32_MIN},
    };
    for (auto c : cases) {
        ScopedManualClock clock(c.ms);
        EXPECT_EQ(Utils::GetCurrentTimeStamp(), c.seconds) << c.ms << " ms";
    }
}

TEST(UtilsTime, CurrentTimeIsTheLocalReading) {
    ScopedManualClock clock(0, kPlus8);
    const LocalDateTime t = Utils::GetCurrentTime(0);
    EXPECT_EQ(t.utcMs, 0);
    EXPECT_EQ(t.utcOffsetSeconds, kPlus8);
    EXPECT_EQ(t.year, 1970);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 8);

    engine::WallClock::instance().setFixedUtcOffset(-5 * 3600);
    // 2026-03-01 03:04:05 UTC is 2026-02-28 22:04:05 at -05:00.
    const LocalDateTime w = Utils::GetCurrentTime(static_cast<int32_t>(kMarch1 / 1000 + 3 * 3600 + 4 * 60 + 5));
    EXPECT_EQ(w.DayKey(), 20260228);
    EXPECT_EQ(w.hour, 22);
    EXPECT_EQ(w.minute, 4);
    EXPECT_EQ(w.second, 5);
}

TEST(UtilsTime, DateDiffCountsLocalCalendarDays) {
    ScopedManualClock clock(0, kPlus8);
    // Local 2026-03-01 23:59:59 and 2026-03-02 00:00:01 (+08:00): two seconds, one day.
    const int64_t lateUtc = kMarch1 + (23 * 3600 + 59 * 60 + 59 - kPlus8) * 1000LL;
    const LocalDateTime late = LocalDateTime::FromUtcMs(lateUtc);
    const LocalDateTime afterMidnight = LocalDateTime::FromUtcMs(lateUtc + 2000);
    const LocalDateTime morning = LocalDateTime::FromUtcMs(kMarch1 - kPlus8 * 1000LL);  // local 00:00:00
    EXPECT_EQ(late.DayKey(), 20260301);
    EXPECT_EQ(afterMidnight.DayKey(), 20260302);
    EXPECT_EQ(Utils::DateDiff(late, afterMidnight), 1);
    EXPECT_EQ(Utils::DateDiff(afterMidnight, late), -1);
    EXPECT_EQ(Utils::DateDiff(morning, late), 0);
    EXPECT_EQ(Utils::DateDiff(morning, LocalDateTime::FromUtcMs(lateUtc + 9 * 86400000LL)), 9);
    // Across the end of a leap February.
    const int64_t feb28 = engine::daysFromCivil(2024, 2, 28) * 86400000LL;
    EXPECT_EQ(Utils::DateDiff(LocalDateTime::FromUtcMs(feb28), LocalDateTime::FromUtcMs(feb28 + 2 * 86400000LL)), 2);
}

TEST(UtilsTime, DateDiffAcrossATimeZoneChange) {
    ScopedManualClock clock(0, kPlus8);
    // Local 2026-03-01 23:30 at +08:00.
    const int64_t startUtc = kMarch1 + (23 * 3600 + 30 * 60 - kPlus8) * 1000LL;
    const LocalDateTime start = LocalDateTime::FromUtcMs(startUtc);
    // The device moves to +07:00; 45 minutes later it is 23:15 on the same date
    // there, though it would be past midnight in the old zone.
    engine::WallClock::instance().setFixedUtcOffset(7 * 3600);
    const LocalDateTime end = LocalDateTime::FromUtcMs(startUtc + 45 * 60 * 1000);
    EXPECT_EQ(end.DayKey(), 20260301);
    EXPECT_EQ(end.hour, 23);
    EXPECT_EQ(end.minute, 15);
    EXPECT_EQ(Utils::DateDiff(start, end), 0);
    // Moving east instead (+10:00) the same instant is already the next day.
    engine::WallClock::instance().setFixedUtcOffset(10 * 3600);
    EXPECT_EQ(Utils::DateDiff(start, LocalDateTime::FromUtcMs(startUtc + 45 * 60 * 1000)), 1);
    // A value keeps the reading it was made with.
    EXPECT_EQ(start.DayKey(), 20260301);
    EXPECT_EQ(start.hour, 23);
}

TEST(UtilsTime, NowFollowsTheWallClock) {
    ScopedManualClock clock(kMarch1, 0);
    EXPECT_EQ(LocalDateTime::Now().DayKey(), 20260301);
    engine::WallClock::instance().advanceMs(86400000);
    EXPECT_EQ(LocalDateTime::Now().DayKey(), 20260302);
}
