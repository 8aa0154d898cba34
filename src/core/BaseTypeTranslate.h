#pragma once
// Parses numbers from text. Each operation returns the value or throws
// std::invalid_argument whose message is the input text immediately followed
// by "Can not Translate To <type>". Accepted: surrounding white space and a
// leading sign; integers in decimal digits only; float and double also with a
// decimal point, an exponent, "Infinity", "-Infinity" and "NaN". Values out of
// the type's range fail.
#include <cstdint>
#include <string>
#include <string_view>

class BaseTypeTranslate {
public:
    static int32_t ToInt(std::string_view text);
    static float ToFloat(std::string_view text);
    static double ToDouble(std::string_view text);
    static int64_t ToLong(std::string_view text);
    static uint8_t ToByte(std::string_view text);
    static uint32_t ToUInt(std::string_view text);
    static uint64_t ToULong(std::string_view text);
    static int16_t ToShort(std::string_view text);
    static uint16_t ToUShort(std::string_view text);
    // Parsed as a byte; true for any non-zero value. Fails as ToByte does.
    static bool ToBool(std::string_view text);

    // "1" for true, "0" for false.
    static std::string ToTranslateString(bool b);
};
