#pragma once
// Rich-text markup: <b>, <i>, <size=N>, <color=#RRGGBB|#RRGGBBAA|name>.
// Tags must close in reverse order of opening; a tag without its proper
// partner is ordinary text. Tags take no space.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/text/TextFont.h"

namespace engine {

struct StyledChar {
    char32_t codePoint = 0;
    bool bold = false;
    bool italic = false;
    int size = 0;                   // 0: the text's own size
    std::optional<Color32> color;   // none: the text's own colour
};

// With `richText` off every character is plain.
std::vector<StyledChar> parseRichText(std::string_view utf8, bool richText);

// Colour names accepted by <color=name> (lower case): red, green, blue, ...
std::optional<Color32> namedColor(std::string_view name);

}  // namespace engine
