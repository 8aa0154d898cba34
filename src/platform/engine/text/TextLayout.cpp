/*
 * Places text in a rectangle in three stages: parseRichText gives styled characters, measureAt
 * turns them into items, line spans and line sizes, and layoutText positions the lines and emits
 * glyphs. Best fit repeats the middle stage at smaller sizes until the block fits. The
 * preferred-size functions go through the same measureAt, so their numbers follow the same line
 * breaking. Spans index into the items measured with them, so the two must come from the same
 * Measured.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/LineBreaking.h"
#include "engine/text/RichText.h"

namespace engine {

namespace {

// Slack for rounding in summed advances, so that a box exactly as wide as its text does not wrap.
constexpr float kEpsilon = 0.001f;

struct Item {
    StyledChar ch;
    int size;
    FontStyle style;
    float advance;
};

struct LineSpan {
    size_t begin, end;  // item range, end exclusive (line break excluded)
};

std::vector<Item> measure(const std::vector<StyledChar>& chars, const TextLayoutSettings& s, int baseSize) {
    std::vector<Item> items;
    items.reserve(chars.size());
    for (const StyledChar& c : chars) {
        // Tags can add bold or italic to the base style but not take it away. Line-break
        // characters keep an item with advance 0, so item and character indices stay equal.
        Item it{c, c.size > 0 ? c.size : baseSize, FontStyle{s.style.bold || c.bold, s.style.italic || c.italic}, 0};
        if (c.codePoint != '\n' && c.codePoint != '\r')
            it.advance = s.font->glyphMetrics(c.codePoint, it.size, it.style).advance;
        items.push_back(it);
    }
    return items;
}

// Greedy line filling of one paragraph [begin, end).
void wrapParagraph(const std::vector<Item>& items, size_t begin, size_t end, float maxWidth,
                   std::vector<LineSpan>& lines) {
    size_t lineStart = begin;
    size_t lastBreak = 0;  // break opportunity before this index (0: none)
    bool haveBreak = false;
    float x = 0;
    for (size_t i = begin; i < end; ++i) {
        const char32_t c = items[i].ch.codePoint;
        const bool space = isBreakingSpace(c);
        if (i > lineStart && !space) {
            const char32_t prev = items[i - 1].ch.codePoint;
            if (isBreakingSpace(prev) || canBreakBetween(prev, c)) {
                lastBreak = i;
                haveBreak = true;
            }
        }
        if (!space) {
            // Loops because the part carried over may still be too wide. With advances 1, 1, 3, 3
            // for a, space, b, c and width 5, c overflows at 5 + 3: the first turn breaks before b
            // and carries x = 3, the second finds 3 + 3 too wide and breaks before c. A line's
            // first item stays however wide it is, which also ends the loop.
            while (i > lineStart && x + items[i].advance > maxWidth + kEpsilon) {
                const size_t at = (haveBreak && lastBreak > lineStart) ? lastBreak : i;
                lines.push_back({lineStart, at});
                lineStart = at;
                haveBreak = false;
                x = 0;
                for (size_t k = lineStart; k < i; ++k) x += items[k].advance;
            }
        }
        x += items[i].advance;  // spaces hang past the edge
    }
    lines.push_back({lineStart, end});
}

std::vector<LineSpan> breakLines(const std::vector<Item>& items, bool wrap, float maxWidth) {
    std::vector<LineSpan> lines;
    size_t start = 0;
    // Runs one step past the last item to close the final paragraph. Text ending in a line feed
    // thus gets an empty last line, and empty text gives one empty span.
    for (size_t i = 0; i <= items.size(); ++i) {
        if (i < items.size() && items[i].ch.codePoint != '\n') continue;
        size_t end = i;
        // Drops a carriage return at the paragraph's end; one elsewhere stays in the span with
        // advance 0 and is skipped when glyphs are emitted.
        if (end > start && items[end - 1].ch.codePoint == '\r') --end;
        if (wrap) wrapParagraph(items, start, end, maxWidth, lines);
        else lines.push_back({start, end});
        start = i + 1;
    }
    return lines;
}

float visibleWidth(const std::vector<Item>& items, const LineSpan& l) {
    size_t end = l.end;
    while (end > l.begin && isBreakingSpace(items[end - 1].ch.codePoint)) --end;
    float w = 0;
    for (size_t i = l.begin; i < end; ++i) w += items[i].advance;
    return w;
}

struct Measured {
    std::vector<Item> items;
    std::vector<LineSpan> spans;
    std::vector<float> widths, heights, ascents;
    float totalHeight = 0, maxWidth = 0;
};

Measured measureAt(const std::vector<StyledChar>& chars, const TextLayoutSettings& s, int size, bool wrap) {
    Measured m;
    m.items = measure(chars, s, size);
    m.spans = breakLines(m.items, wrap, s.rect.width);
    for (const LineSpan& l : m.spans) {
        float skip = 0, ascent = 0;
        auto take = [&](int sz, FontStyle st) {
            const FontLineMetrics lm = s.font->lineMetrics(sz, st);
            skip = std::max(skip, lm.lineHeight);
            ascent = std::max(ascent, lm.ascent);
        };
        // An empty line has no items to take metrics from; without this its height would be 0.
        if (l.begin == l.end) take(size, s.style);
        for (size_t i = l.begin; i < l.end; ++i) take(m.items[i].size, m.items[i].style);
        m.widths.push_back(visibleWidth(m.items, l));
        m.heights.push_back(skip * s.lineSpacing);
        m.ascents.push_back(ascent);
        m.totalHeight += m.heights.back();
        m.maxWidth = std::max(m.maxWidth, m.widths.back());
    }
    if (chars.empty()) m.totalHeight = 0, m.maxWidth = 0;
    return m;
}

void requireFont(const TextLayoutSettings& s) {
    if (!s.font) throw std::invalid_argument("Text layout needs a font");
}

}  // namespace

TextLayoutResult layoutText(std::string_view text, const TextLayoutSettings& s) {
    requireFont(s);
    const std::vector<StyledChar> chars = parseRichText(text, s.richText);
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;

    int size = s.fontSize;
    Measured m;
    if (s.bestFit) {
        // A minSize above maxSize is lowered to it, and neither goes below 1: 50 and 40 leave the
        // single candidate 40.
        const int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(1, s.maxSize);
        size = lo;
        bool found = false;
        // Largest first, so the first fit is the answer. Each candidate is wrapped anew because
        // line breaks move with the size; if none fits, the smallest is used and may overflow.
        for (int candidate = hi; candidate >= lo; --candidate) {
            m = measureAt(chars, s, candidate, wrap);
            if (m.totalHeight <= s.rect.height + kEpsilon && m.maxWidth <= s.rect.width + kEpsilon) {
                size = candidate;
                found = true;
                break;
            }
        }
        if (!found) m = measureAt(chars, s, size, wrap);
    } else {
        m = measureAt(chars, s, size, wrap);
    }

    TextLayoutResult r;
    r.fontSize = size;
    r.totalLines = chars.empty() ? 0 : static_cast<int>(m.spans.size());
    size_t shown = chars.empty() ? 0 : m.spans.size();
    // Drops whole lines from the first that does not fit; a rectangle lower than the first line
    // shows nothing. Alignment below uses the height of the remaining lines.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        float h = 0;
        size_t fit = 0;
        while (fit < shown && h + m.heights[fit] <= s.rect.height + kEpsilon) h += m.heights[fit++];
        shown = fit;
    }
    float blockHeight = 0;
    for (size_t i = 0; i < shown; ++i) blockHeight += m.heights[i];

    const int anchor = static_cast<int>(s.alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2, row 1.
    const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // y points up, so top is the block's upper edge. For a rectangle at y 0 with height 100 and a
    // block of 40, upper gives 100, middle 70 and lower 40.
    float top = s.rect.yMax();
    if (row == 1) top = s.rect.y + (s.rect.height + blockHeight) / 2;
    else if (row == 2) top = s.rect.y + blockHeight;

    // Index of each item among the shown characters (line breaks excluded).
    std::vector<int> charIndex(m.items.size(), 0);
    // A line break gets the next character's index without using it up: a, line feed, b get 0, 1,
    // 1.
    for (size_t i = 0, n = 0; i < m.items.size(); ++i) {
        charIndex[i] = static_cast<int>(n);
        if (m.items[i].ch.codePoint != '\n' && m.items[i].ch.codePoint != '\r') ++n;
    }

    for (size_t li = 0; li < shown; ++li) {
        const LineSpan& span = m.spans[li];
        LaidOutLine line;
        line.top = top;
        line.height = m.heights[li];
        line.baseline = top - m.ascents[li];
        line.width = m.widths[li];
        line.x = s.rect.x;
        if (column == 1) line.x = s.rect.x + (s.rect.width - line.width) / 2;
        else if (column == 2) line.x = s.rect.xMax() - line.width;
        line.firstGlyph = static_cast<int>(r.glyphs.size());
        float pen = line.x;
        // Trailing spaces become glyphs although line.width leaves them out, so in right-aligned
        // text they lie past the edge.
        for (size_t i = span.begin; i < span.end; ++i) {
            const Item& it = m.items[i];
            if (it.ch.codePoint == '\r') continue;
            LaidOutGlyph g;
            g.codePoint = it.ch.codePoint;
            g.size = it.size;
            g.style = it.style;
            g.color = it.ch.color ? *it.ch.color : s.color;
            g.origin = {pen, line.baseline};
            g.advance = it.advance;
            g.line = static_cast<int>(li);
            g.charIndex = charIndex[i];
            r.glyphs.push_back(g);
            pen += it.advance;
        }
        line.glyphCount = static_cast<int>(r.glyphs.size()) - line.firstGlyph;
        r.lines.push_back(line);
        r.width = std::max(r.width, line.width);
        top -= line.height;
    }
    r.height = blockHeight;
    return r;
}

float preferredWidth(std::string_view text, const TextLayoutSettings& s) {
    requireFont(s);
    return measureAt(parseRichText(text, s.richText), s, s.fontSize, false).maxWidth;
}

// Counts all lines: the rectangle's height and the vertical mode are not consulted.
float preferredHeight(std::string_view text, const TextLayoutSettings& s) {
    requireFont(s);
    return measureAt(parseRichText(text, s.richText), s, s.fontSize,
                     s.horizontalOverflow == HorizontalWrapMode::Wrap)
        .totalHeight;
}

}  // namespace engine
