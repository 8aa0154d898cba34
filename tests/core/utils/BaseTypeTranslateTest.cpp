// Text to number conversions and their exact failure messages.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/BaseTypeTranslate.h"

namespace {

// Returns the message of the std::invalid_argument thrown by f, or a fixed text if f succeeds, so
// an unexpected success shows up as a plain string mismatch. Exceptions of other types pass
// through and fail the test.
std::string failure(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(BaseTypeTranslate, FailureIsTextFollowedByFixedMessage) {
    EXPECT_EQ(failure([] { BaseTypeTranslate::ToInt("12a"); }), "12aCan not Translate To int");
    // Each row pairs a parser with a text it must refuse. The integer rows sit just outside the
    // range, such as 2147483648, one above the int maximum. An empty text leaves the bare message.
    struct { std::function<void(std::string_view)> parse; const char* text; const char* message; } cases[] = {
        {[](auto t) { BaseTypeTranslate::ToInt(t); }, "2147483648", "2147483648Can not Translate To int"},
        {[](auto t) { BaseTypeTranslate::ToInt(t); }, "", "Can not Translate To int"},
        {[](auto t) { BaseTypeTranslate::ToInt(t); }, "1.5", "1.5Can not Translate To int"},
        {[](auto t) { BaseTypeTranslate::ToFloat(t); }, "abc", "abcCan not Translate To float"},
        {[](auto t) { BaseTypeTranslate::ToFloat(t); }, "1e39", "1e39Can not Translate To float"},
        {[](auto t) { BaseTypeTranslate::ToDouble(t); }, "0x10", "0x10Can not Translate To double"},
        {[](auto t) { BaseTypeTranslate::ToDouble(t); }, "1e400", "1e400Can not Translate To double"},
        {[](auto t) { BaseTypeTranslate::ToLong(t); }, "9223372036854775808", "9223372036854775808Can not Translate To long"},
        {[](auto t) { BaseTypeTranslate::ToByte(t); }, "256", "256Can not Translate To byte"},
        {[](auto t) { BaseTypeTranslate::ToByte(t); }, "-1", "-1Can not Translate To byte"},
        {[](auto t) { BaseTypeTranslate::ToUInt(t); }, "-5", "-5Can not Translate To uint"},
        {[](auto t) { BaseTypeTranslate::ToULong(t); }, "18446744073709551616", "18446744073709551616Can not Translate To ulong"},
        {[](auto t) { BaseTypeTranslate::ToShort(t); }, "32768", "32768Can not Translate To short"},
        {[](auto t) { BaseTypeTranslate::ToUShort(t); }, "65536", "65536Can not Translate To ushort"},
        {[](auto t) { BaseTypeTranslate::ToBool(t); }, "true", "trueCan not Translate To byte"},
        {[](auto t) { BaseTypeTranslate::ToBool(t); }, "300", "300Can not Translate To byte"},
    };
    // The text is streamed into the failure output to show which row went wrong.
    for (const auto& c : cases) EXPECT_EQ(failure([&] { c.parse(c.text); }), c.message) << c.text;
}

TEST(BaseTypeTranslate, AcceptedForms) {
    // Surrounding spaces are ignored, and the lower limit itself is accepted.
    EXPECT_EQ(BaseTypeTranslate::ToInt(" -2147483648 "), INT32_MIN);
    EXPECT_EQ(BaseTypeTranslate::ToInt("+42"), 42);
    EXPECT_EQ(BaseTypeTranslate::ToLong("-9223372036854775808"), INT64_MIN);
    // The largest value that fits; one more is refused in the table above.
    EXPECT_EQ(BaseTypeTranslate::ToULong("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(BaseTypeTranslate::ToUInt("4294967295"), UINT32_MAX);
    EXPECT_EQ(BaseTypeTranslate::ToShort("-32768"), INT16_MIN);
    EXPECT_EQ(BaseTypeTranslate::ToUShort("65535"), UINT16_MAX);
    EXPECT_EQ(BaseTypeTranslate::ToByte("255"), 255);
    // A minus sign alone is no reason to refuse: -0 is within the range of a byte, while -1 is
    // not.
    EXPECT_EQ(BaseTypeTranslate::ToByte("-0"), 0);
    EXPECT_FLOAT_EQ(BaseTypeTranslate::ToFloat("3.25"), 3.25f);
    // The digit before the point may be left out: -.5e1 is -0.5 times 10, which is -5.
    EXPECT_FLOAT_EQ(BaseTypeTranslate::ToFloat("-.5e1"), -5.0f);
    EXPECT_DOUBLE_EQ(BaseTypeTranslate::ToDouble("1e-3"), 0.001);
    EXPECT_DOUBLE_EQ(BaseTypeTranslate::ToDouble("5."), 5.0);
    // Too small for a double, so it becomes zero without an error, unlike 1e400, which is too
    // large and fails.
    EXPECT_EQ(BaseTypeTranslate::ToDouble("1e-400"), 0.0);
    // Infinity is accepted when spelled out, though a number that overflows is refused.
    EXPECT_TRUE(std::isinf(BaseTypeTranslate::ToDouble("-Infinity")));
    EXPECT_TRUE(std::isnan(BaseTypeTranslate::ToFloat("NaN")));
}

// Bool text is parsed as a byte and compared with zero. That is why "true" and "300" fail above
// with a message naming byte.
TEST(BaseTypeTranslate, BoolIsAnyNonZeroByte) {
    EXPECT_FALSE(BaseTypeTranslate::ToBool("0"));
    EXPECT_TRUE(BaseTypeTranslate::ToBool("1"));
    EXPECT_TRUE(BaseTypeTranslate::ToBool("255"));
    // Written as a digit and not as a word, because ToBool refuses "true"; this keeps the round
    // trip below working.
    EXPECT_EQ(BaseTypeTranslate::ToTranslateString(true), "1");
    EXPECT_EQ(BaseTypeTranslate::ToTranslateString(false), "0");
    EXPECT_EQ(BaseTypeTranslate::ToBool(BaseTypeTranslate::ToTranslateString(true)), true);
}
