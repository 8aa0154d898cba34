#pragma once
// Progressive reveal of a rich text (UTF-8). Visible characters are counted in
// UTF-16 code units; `<...>` tags never count. A prefix keeps the tags met
// before its last character and closes the ones still open.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypedText {
public:
    explicit TypedText(std::string richText);

    const std::string& text() const { return text_; }
    // Visible length in UTF-16 code units (tags removed).
    int length() const { return length_; }
    // The first n visible units: "" for n <= 0, the whole text for n >= length().
    // A character is shown only when all its units are (a surrogate pair needs 2).
    std::string reveal(int n) const;
    // The visible characters (tags removed) not within the first n units.
    std::string tailAfter(int n) const;

    // UTF-16 length of a UTF-8 string, tags included.
    static int utf16Length(std::string_view utf8);
    static std::string stripTags(std::string_view richText);

private:
    struct Piece {
        size_t begin, end;  // byte range in text_
        int units;          // 0 for a tag
    };
    std::string text_;
    std::vector<Piece> pieces_;
    int length_ = 0;
};

}  // namespace engine
