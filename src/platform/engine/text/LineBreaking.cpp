/*
 * Decides whether a line may break between two adjacent characters, using fixed code point ranges
 * and two punctuation lists. Spaces are a separate test that canBreakBetween does not consult.
 */
#include "engine/text/LineBreaking.h"

#include <string_view>

namespace engine {

bool isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||    // radicals
           (c >= 0x3000 && c <= 0x30FF) ||    // CJK symbols, punctuation, kana
           (c >= 0x3100 && c <= 0x31FF) ||    // bopomofo, kana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||    // extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);    // supplementary ideographs
}

// U+3000 is the ideographic space, which isIdeographic accepts too. The no-break space U+00A0 does
// not count.
bool isBreakingSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool forbidsBreakBefore(char32_t c) {
    static constexpr std::u32string_view closing =
        U"，。、！？；：）」』》〉】〕］｝”’…‥・ー々〜％,.!?;:)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

bool forbidsBreakAfter(char32_t c) {
    static constexpr std::u32string_view opening = U"（「『《〈【〔［｛“‘([{";
    return opening.find(c) != std::u32string_view::npos;
}

bool canBreakBetween(char32_t before, char32_t after) {
    // The prohibitions come first because much of the punctuation is itself in the ideographic
    // ranges: 漢 followed by 。 must stay together, while 漢字 may be split. Two Latin letters fail
    // the second test.
    if (forbidsBreakBefore(after) || forbidsBreakAfter(before)) return false;
    return isIdeographic(before) || isIdeographic(after);
}

}  // namespace engine
