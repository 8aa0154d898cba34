/*
 * Turns text into numbers through two templates, which the public functions instantiate with a
 * type and the name used in its error message. Both trim white space, take off one sign, check the
 * remaining characters themselves and let std::from_chars convert the magnitude. The sign goes
 * back on last, and every rejection passes through fail, which throws with the caller's untrimmed
 * text.
 */
#include "core/BaseTypeTranslate.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace {

[[noreturn]] void fail(std::string_view text, const char* type) {
    throw std::invalid_argument(std::string(text) + "Can not Translate To " + type);
}

// A fixed set of characters, so the result does not depend on the locale as std::isspace does.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

template <class T>
T parseInteger(std::string_view text, const char* type) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) fail(text, type);
    // The one permitted sign is already gone, so "+-5" fails here, as does "1 2".
    for (char c : s)
        if (c < '0' || c > '9') fail(text, type);
    unsigned long long magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    // Digits too many even for unsigned long long are reported through ec.
    if (ec != std::errc() || end != s.data() + s.size()) fail(text, type);
    if (negative) {
        if constexpr (std::is_unsigned_v<T>) {
            // An unsigned type accepts "-0" as 0 but rejects "-1".
            if (magnitude != 0) fail(text, type);
            return 0;
        } else {
            // The negative side reaches one further than the positive: for int16_t the limit is
            // 32767 + 1 = 32768.
            const auto limit = static_cast<unsigned long long>(std::numeric_limits<T>::max()) + 1;
            if (magnitude > limit) fail(text, type);
            // Negating magnitude - 1 and then subtracting 1 reaches the minimum without signed
            // overflow: for int64_t, 2^63 itself would not fit in long long. With "-32768" this is
            // -32767 - 1.
            return static_cast<T>(-static_cast<long long>(magnitude - 1) - 1);
        }
    }
    if (magnitude > static_cast<unsigned long long>(std::numeric_limits<T>::max())) fail(text, type);
    return static_cast<T>(magnitude);
}

template <class T>
T parseReal(std::string_view text, const char* type) {
    std::string_view s = trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s == "Infinity") return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    // "-NaN" is not taken here and fails below for want of digits.
    if (s == "NaN" && !negative) return std::numeric_limits<T>::quiet_NaN();
    // Digits with an optional point and exponent; from_chars alone would also
    // take "inf", "nan" and hexadecimal forms.
    size_t i = 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." fails.
    if (digits == 0) fail(text, type);
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++expDigits; }
        if (expDigits == 0) fail(text, type);
    }
    if (i != s.size()) fail(text, type);
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (end != s.data() + s.size()) fail(text, type);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is a failure. from_chars leaves
        // the value untouched here, so tell the two apart with a wider type.
        long double wide = 0;
        auto [wideEnd, wideEc] = std::from_chars(s.data(), s.data() + s.size(), wide);
        (void)wideEnd;
        // For float, "1e-50" reads as a tiny wide value and becomes 0, while "1e50" exceeds 1 and
        // fails. If the wide type is out of range too, a negative exponent marks underflow.
        const bool overflow = wideEc == std::errc() ? std::fabs(wide) > 1 : s.find("e-") == std::string_view::npos &&
                                                                                  s.find("E-") == std::string_view::npos;
        if (overflow) fail(text, type);
        value = 0;
    } else if (ec != std::errc()) {
        fail(text, type);
    }
    // Negating at the end keeps the sign of zero, so "-0" gives negative zero.
    return negative ? -value : value;
}

}  // namespace

int32_t BaseTypeTranslate::ToInt(std::string_view text) { return parseInteger<int32_t>(text, "int"); }
float BaseTypeTranslate::ToFloat(std::string_view text) { return parseReal<float>(text, "float"); }
double BaseTypeTranslate::ToDouble(std::string_view text) { return parseReal<double>(text, "double"); }
int64_t BaseTypeTranslate::ToLong(std::string_view text) { return parseInteger<int64_t>(text, "long"); }
uint8_t BaseTypeTranslate::ToByte(std::string_view text) { return parseInteger<uint8_t>(text, "byte"); }
uint32_t BaseTypeTranslate::ToUInt(std::string_view text) { return parseInteger<uint32_t>(text, "uint"); }
uint64_t BaseTypeTranslate::ToULong(std::string_view text) { return parseInteger<uint64_t>(text, "ulong"); }
int16_t BaseTypeTranslate::ToShort(std::string_view text) { return parseInteger<int16_t>(text, "short"); }
uint16_t BaseTypeTranslate::ToUShort(std::string_view text) { return parseInteger<uint16_t>(text, "ushort"); }
// "2" is true, while "true" and "256" throw with a message that names "byte".
bool BaseTypeTranslate::ToBool(std::string_view text) { return ToByte(text) != 0; }

std::string BaseTypeTranslate::ToTranslateString(bool b) { return b ? "1" : "0"; }
