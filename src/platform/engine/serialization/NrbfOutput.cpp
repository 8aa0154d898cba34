/*
 * Appends encoded values to one growing byte vector. Its string length and code point limits match
 * those NrbfInput enforces, so what is written here can be read back there.
 */
#include "engine/serialization/NrbfOutput.h"

#include "engine/serialization/NrbfError.h"

namespace engine {

void NrbfOutput::fixed(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void NrbfOutput::lengthPrefixedString(std::string_view s) {
    if (s.size() > 0x7FFFFFFFu) throw NrbfError("string too long for the format");
    uint32_t n = static_cast<uint32_t>(s.size());
    // The high bit marks that another byte follows: 300 is written as AC 02. The 31-bit limit
    // above keeps this to five bytes.
    while (n >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

void NrbfOutput::utf8CodePoint(uint32_t cp) {
    // Surrogates and values beyond Unicode are refused before any byte is appended, leaving the
    // output unchanged.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) throw NrbfError("invalid Char code point");
    if (cp < 0x80) {
        byte(static_cast<uint8_t>(cp));
    } else if (cp < 0x800) {
        // For example, 0xE9 becomes C3 A9.
        byte(static_cast<uint8_t>(0xC0 | (cp >> 6)));
        byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        byte(static_cast<uint8_t>(0xE0 | (cp >> 12)));
        byte(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    } else {
        byte(static_cast<uint8_t>(0xF0 | (cp >> 18)));
        byte(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F)));
        byte(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace engine
