#pragma once
// The text rules of an input field, apart from the component: character
// limit (0 = unlimited; counted in UTF-16 code units, so one CJK character is
// one), content type (standard: anything; alphanumeric: ASCII A-Z, a-z, 0-9
// only) and line type (single line: newlines and tabs are stripped).
#include <string>

namespace engine {

struct InputFieldRules {
    enum class ContentType { Standard, Alphanumeric };
    enum class LineType { SingleLine, MultiLineNewline };

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;

    bool accepts(char32_t c) const;
    // A value set from code: newlines/tabs stripped (single line), then the
    // first `characterLimit` characters taken, then invalid ones dropped
    // ("a-bcd" with limit 4 and alphanumeric gives "abc").
    std::string applyToValue(const std::string& utf8) const;
    // `current` with typed text appended: each character that passes is
    // added while it fits the limit; others are dropped.
    std::string appendTyped(const std::string& current, const std::string& typedUtf8) const;
    // `current` without its last character.
    static std::string removeLast(const std::string& current);
    // Length in UTF-16 code units.
    static size_t utf16Length(const std::string& utf8);
};

}  // namespace engine
