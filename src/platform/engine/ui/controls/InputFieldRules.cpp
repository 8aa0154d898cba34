/*
 * Filters text by decoding UTF-8 to code points, testing them one by one and encoding what is
 * left. Whole values and typed input take separate paths that treat the character limit
 * differently. Nothing here changes the rules, so the results depend only on the arguments and the
 * three settings.
 */
#include "engine/ui/controls/InputFieldRules.h"

#include "engine/text/Utf8.h"

namespace engine {
namespace {
// Code points from 0x10000 up need two UTF-16 units, so an emoji counts as 2 and is kept or
// dropped whole.
size_t units(char32_t c) { return c >= 0x10000 ? 2 : 1; }
bool isLineBreakOrTab(char32_t c) { return c == U'\n' || c == U'\r' || c == U'\t'; }
}  // namespace

bool InputFieldRules::accepts(char32_t c) const {
    if (c == 0) return false;
    if (contentType == ContentType::Alphanumeric)
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
    return true;
}

size_t InputFieldRules::utf16Length(const std::string& utf8) {
    size_t n = 0;
    for (char32_t c : decodeUtf8(utf8)) n += units(c);
    return n;
}

std::string InputFieldRules::applyToValue(const std::string& utf8) const {
    std::u32string in = decodeUtf8(utf8);
    std::u32string stripped;
    for (char32_t c : in) {
        if (c == 0) continue;
        if (lineType == LineType::SingleLine && isLineBreakOrTab(c)) continue;
        stripped.push_back(c);
    }
    std::u32string out;
    size_t taken = 0;
    for (char32_t c : stripped) {
        // Room is used up before accepts is asked, so rejected characters count too. The first one
        // that does not fit ends the text.
        if (characterLimit > 0 && taken + units(c) > static_cast<size_t>(characterLimit)) break;
        taken += units(c);
        if (accepts(c)) out.push_back(c);
    }
    return encodeUtf8(out);
}

std::string InputFieldRules::appendTyped(const std::string& current, const std::string& typedUtf8) const {
    std::u32string out = decodeUtf8(current);
    size_t length = 0;
    for (char32_t c : out) length += units(c);
    for (char32_t c : decodeUtf8(typedUtf8)) {
        if (c < 0x20 && c != U'\n' && c != U'\t' && c != U'\r') continue;  // control characters
        if (lineType == LineType::SingleLine && isLineBreakOrTab(c)) continue;
        if (c == U'\r') c = U'\n';
        if (!accepts(c)) continue;
        // Skips where applyToValue stops: with "ab" and a limit of 3, a typed emoji is dropped but
        // a "c" after it still fits.
        if (characterLimit > 0 && length + units(c) > static_cast<size_t>(characterLimit)) continue;
        out.push_back(c);
        length += units(c);
    }
    return encodeUtf8(out);
}

std::string InputFieldRules::removeLast(const std::string& current) {
    std::u32string cps = decodeUtf8(current);
    if (cps.empty()) return current;
    cps.pop_back();
    return encodeUtf8(cps);
}

}  // namespace engine
