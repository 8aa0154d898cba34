/*
 * Supplies the current time and the local offset, each from the system unless a manual value
 * replaces it, and turns ISO 8601 text into UTC milliseconds. The manual time and the fixed offset
 * are independent optionals under one mutex, so either can be set or reset without the other.
 * Parsing does not consult the clock: it checks the fields, counts days with daysFromCivil() and
 * subtracts the written offset.
 */
#include "engine/base/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

WallClock& WallClock::instance() {
    static WallClock c;
    return c;
}

int64_t WallClock::nowUtcMs() const {
    {
        // The lock covers only the manual value; the system clock is read without it.
        std::lock_guard lock(mutex_);
        if (manualMs_) return *manualMs_;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t WallClock::utcOffsetSeconds(int64_t utcMs) const {
    {
        std::lock_guard lock(mutex_);
        if (fixedOffset_) return *fixedOffset_;
    }
    std::time_t t = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

void WallClock::setManual(int64_t utcMs) {
    std::lock_guard lock(mutex_);
    manualMs_ = utcMs;
}

void WallClock::advanceMs(int64_t ms) {
    std::lock_guard lock(mutex_);
    if (!manualMs_) {
        using namespace std::chrono;
        // Advancing a running clock first freezes it at the present system time. nowUtcMs() cannot
        // be called here, because it would lock the same mutex again.
        manualMs_ = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    *manualMs_ += ms;
}

void WallClock::useSystemTime() {
    std::lock_guard lock(mutex_);
    manualMs_.reset();
}

bool WallClock::isManual() const {
    std::lock_guard lock(mutex_);
    return manualMs_.has_value();
}

void WallClock::setFixedUtcOffset(int32_t seconds) {
    std::lock_guard lock(mutex_);
    fixedOffset_ = seconds;
}

void WallClock::useSystemTimeZone() {
    std::lock_guard lock(mutex_);
    fixedOffset_.reset();
}

int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Howard Hinnant's days_from_civil.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 belongs to era -1, which keeps yoe within 0 to
    // 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Years are counted from March, so the leap day comes last: March 1 is day 0 and January 1 is
    // day 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080
    // - 719468 gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

namespace {
// The number written by `count` decimal digits at `pos`; nullopt when any is not a digit.
std::optional<int> digitsAt(const std::string& text, size_t pos, size_t count) {
    if (pos + count > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}
}  // namespace

// Exactly YYYY-MM-DDTHH:MM:SS[.fraction][Z|+HH:MM|-HH:MM], every field its
// fixed number of digits and a real calendar date.
std::optional<ParsedInstant> parseIso8601(const std::string& text) {
    auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    // Once the seconds at 17 and 18 are known to exist, the separators below can be indexed
    // without a length check.
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // The month is tested before daysInMonth() uses it as an index. Second 60 is accepted for leap
    // seconds and counts as the first second of the next minute.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 60)
        return std::nullopt;
    size_t pos = 19;
    int64_t millis = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits after the third are skipped, not rounded: ".1239" gives 123, while ".5" gives
            // 5 and is scaled to 500 below.
            if (digits < 3) millis = millis * 10 + (text[pos] - '0');
            ++digits;
            ++pos;
        }
        if (digits == 0) return std::nullopt;
        for (int i = digits; i < 3; ++i) millis *= 10;
    }
    int32_t offset = 0;
    if (pos < text.size()) {
        char sign = text[pos];
        if (sign == 'Z' && pos + 1 == text.size()) {
            offset = 0;
        } else if (sign == '+' || sign == '-') {
            auto oh = digitsAt(text, pos + 1, 2), om = digitsAt(text, pos + 4, 2);
            // Minutes found at pos + 4 prove that pos + 3 exists, so the colon test stays in
            // range.
            if (!oh || !om || text[pos + 3] != ':' || pos + 6 != text.size() || *oh > 23 || *om > 59)
                return std::nullopt;
            offset = (*oh * 3600 + *om * 60) * (sign == '-' ? -1 : 1);
        } else {
            return std::nullopt;
        }
    }
    int64_t days = daysFromCivil(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day));
    int64_t localSeconds = days * 86400 + *hour * 3600 + *minute * 60 + *second;
    // Local time minus offset is UTC: 1970-01-01T09:00:00+08:00 is 32400 - 28800 = 3600 seconds,
    // or 3600000 ms.
    return ParsedInstant{(localSeconds - offset) * 1000 + millis, offset};
}

ScopedManualClock::ScopedManualClock(int64_t utcMs, std::optional<int32_t> offsetSeconds) {
    auto& c = WallClock::instance();
    c.setManual(utcMs);
    if (offsetSeconds) c.setFixedUtcOffset(*offsetSeconds);
}

ScopedManualClock::~ScopedManualClock() {
    auto& c = WallClock::instance();
    // Both are reset, even when the constructor was given no offset.
    c.useSystemTime();
    c.useSystemTimeZone();
}

}  // namespace engine
