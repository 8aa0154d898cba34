#pragma once
// Lays out UTF-8 text (optionally with rich-text tags) in a rectangle:
// wrapping, alignment, truncation, best fit. Pure: it only reads font metrics.
//
// Engine choices: line height = the font's line skip (TTF_FontLineSkip) of the
// largest size on the line x lineSpacing; lines break at spaces (which hang at
// the line end), between ideographs and next to an ideograph (see
// LineBreaking.h), and inside a word that is wider than the line; no kerning.
// Preferred sizes always use the font size, also while best fit is on. A
// <color> tag replaces the text colour (alpha included); <size=N> is absolute
// and not scaled by best fit. Best fit checks both the height and the widest
// line; an empty text has no lines and preferred sizes of 0.
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/text/TextFont.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextLayoutSettings {
    TextFont* font = nullptr;
    int fontSize = 14;
    FontStyle style;
    Color32 color{50, 50, 50, 255};
    Rect rect;  // local space, y up
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool richText = true;
};

struct LaidOutGlyph {
    char32_t codePoint = 0;
    int size = 0;
    FontStyle style;
    Color32 color;
    Vector2 origin;      // pen position on the baseline, rect-local
    float advance = 0;
    int line = 0;
    int charIndex = 0;   // index among the shown characters (tags removed)
};

struct LaidOutLine {
    float top = 0;       // upper edge of the line box
    float baseline = 0;
    float height = 0;    // line skip x lineSpacing
    float width = 0;     // without trailing spaces
    float x = 0;         // left edge after alignment
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayoutResult {
    int fontSize = 0;                  // size used (best fit may change it)
    std::vector<LaidOutLine> lines;    // shown lines
    std::vector<LaidOutGlyph> glyphs;  // glyphs of the shown lines (spaces included)
    int totalLines = 0;                // lines before truncation
    float width = 0;                   // widest shown line
    float height = 0;                  // sum of shown line heights
};

// Throws std::invalid_argument without a font.
TextLayoutResult layoutText(std::string_view text, const TextLayoutSettings& settings);
// Width without wrapping (explicit line breaks kept), at the font size.
float preferredWidth(std::string_view text, const TextLayoutSettings& settings);
// Height wrapped at the rectangle's width (per the horizontal mode), at the font size.
float preferredHeight(std::string_view text, const TextLayoutSettings& settings);

}  // namespace engine
