#pragma once
// What text layout needs to know about a font: line metrics and advances at
// any pixel size and style. TrueTypeFont is the real one; tests may supply
// their own.
namespace engine {

struct FontStyle {
    bool bold = false;
    bool italic = false;
    constexpr bool operator==(const FontStyle&) const = default;
};

struct FontLineMetrics {
    float ascent = 0;      // baseline to the top of the line box
    float descent = 0;     // baseline to the bottom (negative or zero)
    float lineHeight = 0;  // baseline-to-baseline distance (TTF_FontLineSkip)
};

struct GlyphMetrics {
    float advance = 0;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;  // ink box from the pen, y up
    bool provided = false;                         // false: the font lacks the glyph
};

class TextFont {
public:
    virtual ~TextFont() = default;
    virtual FontLineMetrics lineMetrics(int size, FontStyle style) = 0;
    virtual GlyphMetrics glyphMetrics(char32_t codePoint, int size, FontStyle style) = 0;
};

}  // namespace engine
