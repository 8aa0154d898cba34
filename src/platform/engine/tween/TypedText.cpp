/*
 * Splits a rich text into pieces, one per tag or visible character, and builds partial texts from
 * them. The constructor parses once; reveal and tailAfter then walk the same pieces and add up
 * their units. For the same n they share out the visible characters with none lost or doubled,
 * which lets a caller join the two results. Tags carry 0 units, and that is how the walks tell
 * them from characters.
 */
#include "engine/tween/TypedText.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Byte length of the UTF-8 sequence at s[i] and its UTF-16 unit count.
// Malformed bytes count as one byte and one unit each.
void decodeAt(std::string_view s, size_t i, size_t& bytes, int& units) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t need = 0;
    if (c < 0x80) need = 1;
    else if ((c & 0xE0) == 0xC0) need = 2;
    else if ((c & 0xF0) == 0xE0) need = 3;
    else if ((c & 0xF8) == 0xF0) need = 4;
    // need is still 0 when the byte cannot start a sequence, such as 0x80. The size test must come
    // before the loop, which reads the following bytes.
    if (need == 0 || i + need > s.size()) { bytes = 1; units = 1; return; }
    for (size_t k = 1; k < need; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) { bytes = 1; units = 1; return; }
    }
    bytes = need;
    units = need == 4 ? 2 : 1;  // beyond U+FFFF: a surrogate pair
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (auto& ch : r) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return r;
}

// Name of a tag "<name=...>", "</name>", "<name attr>".
std::string tagName(std::string_view tag) {
    // Skips the bracket and an optional slash. Together with the lowering at the end, this makes
    // an opening tag and its closing tag compare equal in reveal.
    size_t i = 1;
    if (i < tag.size() && tag[i] == '/') ++i;
    size_t j = i;
    while (j < tag.size() && tag[j] != '=' && tag[j] != ' ' && tag[j] != '>' && tag[j] != '/') ++j;
    return lower(tag.substr(i, j - i));
}

bool isClosing(std::string_view tag) { return tag.size() > 1 && tag[1] == '/'; }
// Tags that have no closing partner.
bool isVoid(std::string_view tag, const std::string& name) {
    return (tag.size() >= 2 && tag[tag.size() - 2] == '/') || name == "quad";
}

}  // namespace

TypedText::TypedText(std::string richText) : text_(std::move(richText)) {
    const std::string_view s = text_;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            // A '<' with no '>' after it falls through and is counted as a visible character.
            if (close != std::string_view::npos) {
                pieces_.push_back({i, close + 1, 0});
                i = close + 1;
                continue;
            }
        }
        size_t bytes;
        int units;
        decodeAt(s, i, bytes, units);
        pieces_.push_back({i, i + bytes, units});
        length_ += units;
        i += bytes;
    }
}

std::string TypedText::reveal(int n) const {
    if (n <= 0) return {};
    // Returns the text as written, including tags after the last character, which the loop below
    // would not reach.
    if (n >= length_) return text_;
    std::string out;
    std::vector<std::string> open;
    int count = 0;
    for (const Piece& p : pieces_) {
        const std::string_view part = std::string_view(text_).substr(p.begin, p.end - p.begin);
        if (p.units == 0) {
            out += part;
            const std::string name = tagName(part);
            if (isClosing(part)) {
                auto it = std::find(open.rbegin(), open.rend(), name);
                // Searching from the back finds the innermost open tag of that name. erase needs a
                // forward iterator, and next(it).base() points to the same element as it.
                if (it != open.rend()) open.erase(std::next(it).base());
            } else if (!isVoid(part, name)) {
                open.push_back(name);
            }
            continue;
        }
        // A 2-unit character at the start with n = 1 gives 0 + 2 > 1, so it waits until n is 2.
        if (count + p.units > n) break;
        out += part;
        count += p.units;
        if (count == n) break;
    }
    // Closes the innermost tag first, so the added closing tags nest properly.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
    return out;
}

std::string TypedText::tailAfter(int n) const {
    std::string out;
    int start = 0;
    for (const Piece& p : pieces_) {
        if (p.units == 0) continue;
        // Mirrors the test in reveal: a character only partly within the first n units belongs to
        // the tail.
        if (start + p.units > n) out.append(text_, p.begin, p.end - p.begin);
        start += p.units;
    }
    return out;
}

int TypedText::utf16Length(std::string_view utf8) {
    int total = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t bytes;
        int units;
        decodeAt(utf8, i, bytes, units);
        total += units;
        i += bytes;
    }
    return total;
}

std::string TypedText::stripTags(std::string_view richText) {
    // Visible pieces have at least 1 unit, so n = 0 keeps them all and drops just the tags.
    return TypedText(std::string(richText)).tailAfter(0);
}

}  // namespace engine
