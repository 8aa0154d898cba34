/*
 * Converts text between UTF-8 bytes and code points, keeping no state between calls. Decoding does
 * not fail: a malformed sequence turns into U+FFFD and scanning resumes behind it. Encoding puts
 * U+FFFD in place of values that UTF-8 cannot carry, so malformed text does not survive a round
 * trip unchanged.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::u32string decodeUtf8(std::string_view s) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        // min is the smallest code point that needs this sequence length. It rejects overlong
        // forms: C0 80 yields 0, below 0x80, and becomes U+FFFD instead of a NUL.
        char32_t cp = 0, min = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, min = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Stops on the first byte that is not a continuation, so that byte is decoded afresh: E4
        // 41 gives U+FFFD and then 'A'.
        for (; j < s.size() && j <= i + extra; ++j) {
            const auto c = static_cast<unsigned char>(s[j]);
            if ((c & 0xC0) != 0x80) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (j != i + 1 + extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            i = (j == i + 1) ? i + 1 : j;
            continue;
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

std::string encodeUtf8(std::u32string_view cps) {
    std::string out;
    for (char32_t cp : cps) {
        // Replaced before the length is chosen, so surrogates and values that are too large take
        // the three-byte form.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // U+4F60 becomes E4 BD A0: the top 4 bits, the middle 6 and the low 6.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
