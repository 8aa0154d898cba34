/*
 * Converts between UTC milliseconds, int32 second stamps and local calendar fields. FromUtcMs
 * shifts the instant by the zone offset that applies to it, splits the result into a day number
 * and a time of day, and turns the day number into a date. DateDiff goes back from dates to day
 * numbers, so it counts calendar days, not 24-hour spans.
 */
#include "core/Utils.h"

#include <limits>
#include <stdexcept>

#include "engine/base/WallClock.h"
#include "engine/math/Mathf.h"

namespace {

// Rounds down where / rounds towards zero: floorDiv(-1, 86400000) is 0 - 1 = -1, so a moment
// before 1970 falls on the previous day with a non-negative time of day, 86399999 ms.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Howard Hinnant's civil_from_days.
void civilFromDays(int64_t z, int& year, int& month, int& day) {
    // Moves day 0 from 1970-01-01 to a 1 March, so that a leap day comes last in its counted year.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the counted year begun the March before, hence the 1 added.
    // For day 0, yoe is 369 and era 4: 369 + 1600 + 1 = 1970.
    year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

}  // namespace

LocalDateTime LocalDateTime::FromUtcMs(int64_t utcMs) {
    LocalDateTime t;
    t.utcMs = utcMs;
    t.utcOffsetSeconds = engine::WallClock::instance().utcOffsetSeconds(utcMs);
    const int64_t localMs = utcMs + static_cast<int64_t>(t.utcOffsetSeconds) * 1000;
    const int64_t days = floorDiv(localMs, 86400000);
    int64_t msOfDay = localMs - days * 86400000;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(msOfDay / 3600000);
    msOfDay %= 3600000;
    t.minute = static_cast<int>(msOfDay / 60000);
    msOfDay %= 60000;
    t.second = static_cast<int>(msOfDay / 1000);
    t.millisecond = static_cast<int>(msOfDay % 1000);
    return t;
}

LocalDateTime LocalDateTime::Now() { return FromUtcMs(engine::WallClock::instance().nowUtcMs()); }

int64_t LocalDateTime::LocalDayNumber() const {
    return engine::daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

int32_t Utils::GetCurrentTimeStamp() {
    const int64_t ms = engine::WallClock::instance().nowUtcMs();
    // Exact for halves: a whole number of milliseconds / 1000 ending in .5 is
    // representable, so the division rounds to it exactly.
    const double seconds = engine::mathf::roundHalfEven(static_cast<double>(ms) / 1000.0);
    // Stamps are stored as int32: from 2038-01-19T03:14:08Z on (and before
    // 1901) the clock stays at the last representable second instead of
    // failing, so every read, spend and start keeps working.
    if (seconds >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (seconds <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}

LocalDateTime Utils::GetCurrentTime(int32_t timeStamp) {
    // Widened before multiplying, since a present-day stamp times 1000 overflows int32.
    return LocalDateTime::FromUtcMs(static_cast<int64_t>(timeStamp) * 1000);
}

int32_t Utils::DateDiff(const LocalDateTime& dateStart, const LocalDateTime& dateEnd) {
    // From 23:59 to 00:01 the next day gives 1; an earlier dateEnd gives a negative count.
    return static_cast<int32_t>(dateEnd.LocalDayNumber() - dateStart.LocalDayNumber());
}
