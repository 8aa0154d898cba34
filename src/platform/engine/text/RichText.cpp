/*
 * Turns markup into one StyledChar for each code point to be shown. The decoded text is cut into
 * tokens, each a well-formed tag or a single character; a second pass pairs the tags on a stack,
 * and a third walks the tokens with the style in force. Pairing needs its own pass because whether
 * an opening tag counts depends on what comes later.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

enum class TagKind { B, I, Size, Color };

// Only isTag tells a tag from a character: parseTag may already have set closing on a candidate
// that it then rejects.
struct Token {
    size_t begin = 0, end = 0;  // code point range in the decoded text
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::B;
    int size = 0;
    Color32 color;
    bool matched = false;
};

// An empty result for non-ASCII input makes parseRichText treat the candidate as plain text.
// Lowering also lets SIZE=20 or color=Red work.
std::string lower(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c >= 0x80) return {};  // tags are ASCII only
        out.push_back(static_cast<char>(std::tolower(static_cast<int>(c))));
    }
    return out;
}

std::optional<Color32> parseColorValue(std::string value) {
    // Strips one pair of equal quotes; the length check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        Color c;
        if (!parseHexColor(value.c_str(), c)) return std::nullopt;
        return toColor32(c);
    }
    return namedColor(value);
}

// Parses the inside of <...>; false when it is not a known, well-formed tag.
bool parseTag(const std::string& body, Token& t) {
    std::string s = body;
    if (!s.empty() && s[0] == '/') {
        t.closing = true;
        s = s.substr(1);
        if (s == "b") t.kind = TagKind::B;
        else if (s == "i") t.kind = TagKind::I;
        else if (s == "size") t.kind = TagKind::Size;
        else if (s == "color") t.kind = TagKind::Color;
        else return false;
        return true;
    }
    if (s == "b") { t.kind = TagKind::B; return true; }
    if (s == "i") { t.kind = TagKind::I; return true; }
    if (s.rfind("size=", 0) == 0) {
        const std::string n = s.substr(5);
        // At most four digits, so stoi cannot overflow. A size of 0, also written 0000, is refused
        // below, since 0 in StyledChar means the text's own size.
        if (n.empty() || n.size() > 4 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        t.kind = TagKind::Size;
        t.size = std::stoi(n);
        return t.size > 0;
    }
    if (s.rfind("color=", 0) == 0) {
        auto c = parseColorValue(s.substr(6));
        if (!c) return false;
        t.kind = TagKind::Color;
        t.color = *c;
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color32> namedColor(std::string_view name) {
    struct Named {
        const char* name;
        Color32 color;
    };
    static const Named table[] = {
        {"aqua", {0, 255, 255, 255}},      {"black", {0, 0, 0, 255}},         {"blue", {0, 0, 255, 255}},
        {"brown", {165, 42, 42, 255}},     {"cyan", {0, 255, 255, 255}},      {"darkblue", {0, 0, 160, 255}},
        {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},       {"grey", {128, 128, 128, 255}},
        {"gray", {128, 128, 128, 255}},    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
        {"magenta", {255, 0, 255, 255}},   {"maroon", {128, 0, 0, 255}},      {"navy", {0, 0, 128, 255}},
        {"olive", {128, 128, 0, 255}},     {"orange", {255, 165, 0, 255}},    {"purple", {128, 0, 128, 255}},
        {"red", {255, 0, 0, 255}},         {"silver", {192, 192, 192, 255}},  {"teal", {0, 128, 128, 255}},
        {"white", {255, 255, 255, 255}},   {"yellow", {255, 255, 0, 255}},
    };
    for (const Named& n : table)
        if (name == n.name) return n.color;
    return std::nullopt;
}

std::vector<StyledChar> parseRichText(std::string_view utf8, bool richText) {
    const std::u32string text = decodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    if (!richText) {
        for (char32_t c : text) {
            StyledChar sc;
            sc.codePoint = c;
            out.push_back(sc);
        }
        return out;
    }

    // Split into tag candidates and single characters.
    std::vector<Token> tokens;
    for (size_t i = 0; i < text.size();) {
        Token t;
        t.begin = i;
        if (text[i] == '<') {
            // Stopping at either bracket rejects a < that meets another < first: in 1<2 followed
            // by an i tag, the < after 1 becomes a character and the i tag is still found.
            const size_t close = text.find_first_of(U"<>", i + 1);
            if (close != std::u32string::npos && text[close] == '>') {
                const std::string body = lower(std::u32string_view(text).substr(i + 1, close - i - 1));
                if (!body.empty() && parseTag(body, t)) {
                    t.isTag = true;
                    t.end = close + 1;
                    tokens.push_back(t);
                    i = close + 1;
                    continue;
                }
            }
        }
        t.end = i + 1;
        tokens.push_back(t);
        ++i;
    }

    // Pair tags: a closing tag matches only the innermost open one.
    std::vector<size_t> open;
    // A closing tag that does not fit the top of the stack pops nothing. With b opened, i opened,
    // x, b closed, i closed, the i pair matches and both b tags stay text: the first plain, x and
    // the second italic.
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(k);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }

    int bold = 0, italic = 0;
    // Stacks, so that closing an inner size or colour brings the outer one back. Only matched tags
    // touch them, and those nest properly, so pop_back finds the entry its opening tag pushed.
    std::vector<int> sizes;
    std::vector<Color32> colors;
    for (const Token& t : tokens) {
        if (t.isTag && t.matched) {
            const int delta = t.closing ? -1 : 1;
            switch (t.kind) {
                case TagKind::B: bold += delta; break;
                case TagKind::I: italic += delta; break;
                case TagKind::Size:
                    if (t.closing) sizes.pop_back();
                    else sizes.push_back(t.size);
                    break;
                case TagKind::Color:
                    if (t.closing) colors.pop_back();
                    else colors.push_back(t.color);
                    break;
            }
            continue;
        }
        // Reads the decoded text, not the lowered body, so an unmatched tag keeps its capitals; it
        // takes the surrounding style like other characters.
        for (size_t i = t.begin; i < t.end; ++i) {
            StyledChar c;
            c.codePoint = text[i];
            c.bold = bold > 0;
            c.italic = italic > 0;
            c.size = sizes.empty() ? 0 : sizes.back();
            if (!colors.empty()) c.color = colors.back();
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace engine
