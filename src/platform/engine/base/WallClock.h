#pragma once
// The one source of calendar time: the wall clock in UTC milliseconds and the
// local time zone. Tests set and move it; every time-dependent rule reads it.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

class WallClock {
public:
    static WallClock& instance();

    // Milliseconds since 1970-01-01 00:00 UTC.
    int64_t nowUtcMs() const;
    // Offset of local time from UTC, in seconds, at the given instant.
    int32_t utcOffsetSeconds(int64_t utcMs) const;
    int32_t utcOffsetSecondsNow() const { return utcOffsetSeconds(nowUtcMs()); }

    // Freezes the clock at utcMs; it then moves only by advance() or set().
    void setManual(int64_t utcMs);
    void advanceMs(int64_t ms);
    // Back to the system clock.
    void useSystemTime();
    bool isManual() const;

    // A fixed local offset (seconds east of UTC) replaces the system time zone.
    void setFixedUtcOffset(int32_t seconds);
    void useSystemTimeZone();

private:
    mutable std::mutex mutex_;
    std::optional<int64_t> manualMs_;
    std::optional<int32_t> fixedOffset_;
};

// Parses "2026-12-18T09:00:00+08:00" (also "Z", fractions of a second, and no
// offset meaning UTC). Returns the instant in UTC milliseconds and the offset
// in seconds; nullopt when malformed.
struct ParsedInstant {
    int64_t utcMs;
    int32_t offsetSeconds;
};
std::optional<ParsedInstant> parseIso8601(const std::string& text);

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day);

// Restores the wall clock to system time and zone when it goes out of scope.
class ScopedManualClock {
public:
    explicit ScopedManualClock(int64_t utcMs, std::optional<int32_t> offsetSeconds = std::nullopt);
    ~ScopedManualClock();
    ScopedManualClock(const ScopedManualClock&) = delete;
    ScopedManualClock& operator=(const ScopedManualClock&) = delete;
};

}  // namespace engine
