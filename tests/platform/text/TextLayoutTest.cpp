#include <gtest/gtest.h>

#include "FakeFont.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

using namespace engine;

namespace {

// The result keeps a pointer to the font, so the FakeFont must outlive the settings; each test
// declares it first.
TextLayoutSettings settings(FakeFont& font, Rect rect, int size = 10) {
    TextLayoutSettings s;
    s.font = &font;
    s.fontSize = size;
    s.rect = rect;
    s.color = Color32{1, 2, 3, 255};
    return s;
}

// Rebuilds every line from its range in the shared glyph array. Trailing spaces therefore appear
// in the expected strings, while line breaks do not, as they leave no glyph.
std::vector<std::string> lineTexts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const LaidOutLine& l : r.lines) {
        std::u32string cps;
        for (int i = 0; i < l.glyphCount; ++i) cps.push_back(r.glyphs[l.firstGlyph + i].codePoint);
        out.push_back(encodeUtf8(cps));
    }
    return out;
}

using Lines = std::vector<std::string>;

}  // namespace

// At width 34 "aaa bbb" needs 35, so the break falls after the first space. At 22 four letters
// take 20 and a fifth would need 25. A word too long for a line still starts on a line of its own:
// after "hi " (15) one more letter would fit, but none is placed there. "\r\n" counts as one
// break, so the "\n" after it yields an empty line.
TEST(TextLayout, WrapsAtSpacesBreaksLongWordsAndKeepsExplicitBreaks) {
    FakeFont font;
    struct Row {
        const char* text;
        float width;
        Lines expected;
    };
    const Row rows[] = {
        {"aaa bbb ccc", 40, {"aaa bbb ", "ccc"}},  // "aaa bbb" is 35 wide
        {"aaa bbb ccc", 35, {"aaa bbb ", "ccc"}},  // exactly full
        {"aaa bbb ccc", 34, {"aaa ", "bbb ", "ccc"}},
        {"abcdefghij", 22, {"abcd", "efgh", "ij"}},
        {"hi abcdefghij", 22, {"hi ", "abcd", "efgh", "ij"}},
        {"ab  cd", 10, {"ab  ", "cd"}},  // spaces hang at the line end
        {"ab\ncd ef", 100, {"ab", "cd ef"}},
        {"ab\r\n\ncd", 100, {"ab", "", "cd"}},
        {"abc", 1, {"a", "b", "c"}},  // at least one character per line
    };
    for (const Row& row : rows) {
        // The height of 1000 leaves room for every line, so only the width decides the outcome.
        TextLayoutSettings s = settings(font, Rect{0, 0, row.width, 1000});
        EXPECT_EQ(lineTexts(layoutText(row.text, s)), row.expected) << row.text << " @" << row.width;
    }
}

// Punctuation is 10 wide here as well. In "一二三，四五" at 30 three ideographs fit exactly, but the
// comma would then open the next line, so 三 moves down with it. In "一二「三" the opening bracket
// would fit at 30, yet it may not end a line and moves down too. "abc中" fills 25 exactly; at 20
// the break falls between the scripts.
TEST(TextLayout, ChineseBreaksBetweenIdeographsAndNextToLatin) {
    FakeFont font;
    struct Row {
        const char* text;
        float width;
        Lines expected;
    };
    const Row rows[] = {
        {"一二三四五六七", 35, {"一二三", "四五六", "七"}},
        {"一二三，四五", 30, {"一二", "三，四", "五"}},      // no line starts with "，"
        {"「一二」三四", 40, {"「一二」", "三四"}},
        {"「一二」三四", 30, {"「一", "二」三", "四"}},      // "」" stays with what precedes
        {"一二「三", 30, {"一二", "「三"}},                  // "「" stays with what follows
        {"abc中文def", 25, {"abc中", "文def"}},
        {"abc中文def", 20, {"abc", "中文", "def"}},
        {"ab cd中文", 100, {"ab cd中文"}},
    };
    for (const Row& row : rows) {
        TextLayoutSettings s = settings(font, Rect{0, 0, row.width, 1000});
        EXPECT_EQ(lineTexts(layoutText(row.text, s)), row.expected) << row.text << " @" << row.width;
    }
}

TEST(TextLayout, OverflowNeverWraps) {
    FakeFont font;
    TextLayoutSettings s = settings(font, Rect{0, 0, 10, 1000});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    TextLayoutResult r = layoutText("aaa bbb\nccc", s);
    EXPECT_EQ(lineTexts(r), (Lines{"aaa bbb", "ccc"}));
    // The width is that of the widest line, seven characters of 5, even though the rect is only 10
    // wide.
    EXPECT_FLOAT_EQ(r.width, 35);
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheRect) {
    FakeFont font;
    // Rect centred on the origin as the toolkit passes it (pivot in the middle).
    const Rect rect{-50, -25, 100, 50};
    struct Row {
        TextAnchor anchor;
        float x;    // first line's left edge
        float top;  // block top; one line is 12 high with ascent 9
    };
    // "ab" is 10 wide and 12 high in a rect spanning -50 to 50 and -25 to 25. Centred, it starts
    // at 0 - 5 = -5; right-aligned, at 50 - 10 = 40. The top is 25 for upper, 0 + 6 for middle and
    // -25 + 12 = -13 for lower.
    const Row rows[] = {
        {TextAnchor::UpperLeft, -50, 25},   {TextAnchor::UpperCenter, -5, 25},  {TextAnchor::UpperRight, 40, 25},
        {TextAnchor::MiddleLeft, -50, 6},   {TextAnchor::MiddleCenter, -5, 6},  {TextAnchor::MiddleRight, 40, 6},
        {TextAnchor::LowerLeft, -50, -13},  {TextAnchor::LowerCenter, -5, -13}, {TextAnchor::LowerRight, 40, -13},
    };
    for (const Row& row : rows) {
        TextLayoutSettings s = settings(font, rect);
        s.alignment = row.anchor;
        TextLayoutResult r = layoutText("ab", s);
        ASSERT_EQ(r.lines.size(), 1u);
        SCOPED_TRACE(static_cast<int>(row.anchor));
        EXPECT_FLOAT_EQ(r.lines[0].x, row.x);
        EXPECT_FLOAT_EQ(r.lines[0].top, row.top);
        EXPECT_FLOAT_EQ(r.glyphs[0].origin.x, row.x);
        EXPECT_FLOAT_EQ(r.glyphs[0].origin.y, row.top - 9);
        EXPECT_FLOAT_EQ(r.glyphs[1].origin.x, row.x + 5);
    }
    // Each line is aligned on its own width (trailing spaces ignored), the block on its height.
    TextLayoutSettings s = settings(font, rect);
    s.alignment = TextAnchor::MiddleRight;
    TextLayoutResult r = layoutText("abcd \nab", s);
    // "abcd " counts as 20 wide, giving 50 - 20 = 30. The two lines are 24 high together, so the
    // block starts at 12 and the second line at 0.
    EXPECT_FLOAT_EQ(r.lines[0].x, 30);
    EXPECT_FLOAT_EQ(r.lines[1].x, 40);
    EXPECT_FLOAT_EQ(r.lines[0].top, 12);
    EXPECT_FLOAT_EQ(r.lines[1].top, 0);
}

TEST(TextLayout, LineSpacingScalesLineHeight) {
    FakeFont font;
    TextLayoutSettings s = settings(font, Rect{0, 0, 100, 100});
    s.lineSpacing = 1.5f;
    TextLayoutResult r = layoutText("a\nb", s);
    EXPECT_FLOAT_EQ(r.lines[1].top, 100 - 18);
    // The last line is scaled as well: two lines of 1.5 x 12 make 36, not 30.
    EXPECT_FLOAT_EQ(r.height, 36);
}

TEST(TextLayout, TruncateShowsOnlyWholeLines) {
    FakeFont font;
    struct Row {
        float height;
        VerticalWrapMode mode;
        size_t shown;
    };
    const Row rows[] = {
        {30, VerticalWrapMode::Truncate, 2},  // 2 x 12 fit, the third would end at 36
        {24, VerticalWrapMode::Truncate, 2},  // exactly two
        {23.9f, VerticalWrapMode::Truncate, 1},
        {11, VerticalWrapMode::Truncate, 0},  // not even the first line: nothing
        {11, VerticalWrapMode::Overflow, 3},
    };
    for (const Row& row : rows) {
        TextLayoutSettings s = settings(font, Rect{0, 0, 100, row.height});
        s.verticalOverflow = row.mode;
        TextLayoutResult r = layoutText("one\ntwo\nsix", s);
        EXPECT_EQ(r.lines.size(), row.shown) << row.height;
        // totalLines still counts the lines that were cut, which lets a caller tell that text was
        // dropped; the glyph array keeps only those of the shown lines.
        EXPECT_EQ(r.totalLines, 3);
        int glyphs = 0;
        for (const LaidOutLine& l : r.lines) glyphs += l.glyphCount;
        EXPECT_EQ(r.glyphs.size(), static_cast<size_t>(glyphs));
    }
    // The block is aligned by what is shown: two lines centred in 30.
    TextLayoutSettings s = settings(font, Rect{0, 0, 100, 30});
    s.alignment = TextAnchor::MiddleLeft;
    // Two lines take 24 of 30, leaving 3 above: 30 - 3 = 27. The vertical mode is left at its
    // default here, and aligning all three lines would give 33 instead.
    EXPECT_FLOAT_EQ(layoutText("one\ntwo\nsix", s).lines[0].top, 27);
}

TEST(TextLayout, BestFitPicksTheLargestFittingSize) {
    FakeFont font;
    struct Row {
        const char* text;
        Rect rect;
        int minSize, maxSize;
        int expected;
        size_t lines;
    };
    // "aaaa" is 2s wide, so 20 fills the 40 exactly, while 21 wraps into two lines of 50.4 in all,
    // over the 30 available. With a minimum of 22 the first line is 26.4 high: it fits in 30 but
    // not in 25. "aa aa" reaches 2.4 x 25 = 60, and 26 would need 62.4. Empty text fits at any
    // size, so it takes the maximum.
    const Row rows[] = {
        // One line needs 2s <= 40; two lines would need 2.4s <= 30.
        {"aaaa", {0, 0, 40, 30}, 10, 40, 20, 1},
        {"aaaa", {0, 0, 40, 30}, 10, 18, 18, 1},   // the maximum itself
        {"aaaa", {0, 0, 40, 30}, 22, 40, 22, 1},   // nothing fits: min, then truncated to one line
        {"aaaa", {0, 0, 40, 25}, 22, 40, 22, 0},   // ... or to nothing
        {"aa aa", {0, 0, 40, 60}, 10, 40, 25, 2},  // wrapped in two lines: 2.4s <= 60
        {"", {0, 0, 40, 30}, 10, 40, 40, 0},
    };
    for (const Row& row : rows) {
        // The font size of 14 must have no influence once best fit is on; only the minimum and
        // maximum count.
        TextLayoutSettings s = settings(font, row.rect, 14);
        s.bestFit = true;
        s.minSize = row.minSize;
        s.maxSize = row.maxSize;
        TextLayoutResult r = layoutText(row.text, s);
        EXPECT_EQ(r.fontSize, row.expected) << row.text << " " << row.maxSize;
        EXPECT_EQ(r.lines.size(), row.lines) << row.text << " " << row.maxSize;
    }
}

TEST(TextLayout, RichTextColoursStylesAndSizesGlyphsWithoutTakingSpace) {
    FakeFont font;
    TextLayoutSettings s = settings(font, Rect{0, 0, 1000, 100});
    TextLayoutResult r = layoutText("a<color=#FF0000>b<b>c</b></color><size=20>d</size>e", s);
    ASSERT_EQ(lineTexts(r), (Lines{"abcde"}));
    const Color32 base{1, 2, 3, 255}, red{255, 0, 0, 255};
    EXPECT_EQ(r.glyphs[0].color, base);
    EXPECT_EQ(r.glyphs[1].color, red);
    EXPECT_EQ(r.glyphs[2].color, red);
    EXPECT_TRUE(r.glyphs[2].style.bold);
    EXPECT_FALSE(r.glyphs[1].style.bold);
    EXPECT_EQ(r.glyphs[3].color, base);
    EXPECT_EQ(r.glyphs[3].size, 20);
    EXPECT_EQ(r.glyphs[4].size, 10);
    // a 5, b 5, bold c 6, d at size 20: 10
    EXPECT_FLOAT_EQ(r.glyphs[1].origin.x, 5);
    EXPECT_FLOAT_EQ(r.glyphs[2].origin.x, 10);
    EXPECT_FLOAT_EQ(r.glyphs[3].origin.x, 16);
    EXPECT_FLOAT_EQ(r.glyphs[4].origin.x, 26);
    // charIndex counts visible characters and skips the markup, so "e" is number 4 despite the
    // tags before it.
    EXPECT_EQ(r.glyphs[4].charIndex, 4);
    // The larger size sets the line's height and baseline.
    EXPECT_FLOAT_EQ(r.lines[0].height, 24);
    // The ascent at size 20 is 18, so the size 10 glyphs share a baseline 18 below the top, not 9.
    EXPECT_FLOAT_EQ(r.lines[0].baseline, 100 - 18);
}

TEST(TextLayout, TagsNotProperlyClosedShowAsText) {
    FakeFont font;
    TextLayoutSettings s = settings(font, Rect{0, 0, 1000, 100});
    struct Row {
        const char* text;
        bool rich;
        const char* shown;
    };
    // A tag without a proper partner stays visible, while a valid pair around or inside it still
    // works. Tag names match in either case.
    const Row rows[] = {
        {"<b>ab", true, "<b>ab"},
        {"ab</b>", true, "ab</b>"},
        {"<b><i>x</b></i>", true, "<b>x</b>"},  // </b> does not close the inner <i>
        {"<color=nope>x</color>", true, "<color=nope>x</color>"},
        {"<size=>x</size>", true, "<size=>x</size>"},
        {"<u>x</u>", true, "<u>x</u>"},
        {"a < b > c", true, "a < b > c"},
        {"<b>x</b>", false, "<b>x</b>"},
        {"<B>x</B>", true, "x"},
    };
    for (const Row& row : rows) {
        s.richText = row.rich;
        EXPECT_EQ(lineTexts(layoutText(row.text, s)), (Lines{row.shown})) << row.text;
    }
    s.richText = true;
    TextLayoutResult r = layoutText("<b><i>x</b></i>", s);
    // "<b>" is shown as three glyphs, so index 3 is the x. Only the italic pair took effect.
    EXPECT_FALSE(r.glyphs[3].style.bold);
    EXPECT_TRUE(r.glyphs[3].style.italic);
}

// The preferred width ignores wrapping, so "aa bb" gives 25 in a rect only 15 wide. The preferred
// height does wrap at the rect's width, unless horizontal overflow is on; then only the explicit
// break counts and two lines make 24.
TEST(TextLayout, PreferredSizesUseTheFontSizeAndRectWidth) {
    FakeFont font;
    TextLayoutSettings s = settings(font, Rect{0, 0, 15, 3});
    EXPECT_FLOAT_EQ(preferredWidth("aa bb\ncccc", s), 25);
    // Wrapped at 15: "aa " / "bb" / "ccc" / "c", independent of the rect's height.
    EXPECT_FLOAT_EQ(preferredHeight("aa bb\ncccc", s), 48);
    s.bestFit = true;  // best fit does not change them
    s.maxSize = 40;
    EXPECT_FLOAT_EQ(preferredWidth("aa bb\ncccc", s), 25);
    EXPECT_FLOAT_EQ(preferredHeight("aa bb\ncccc", s), 48);
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(preferredHeight("aa bb\ncccc", s), 24);
    EXPECT_FLOAT_EQ(preferredWidth("<color=red>ab</color>", s), 10);
    EXPECT_FLOAT_EQ(preferredWidth("", s), 0);
    EXPECT_FLOAT_EQ(preferredHeight("", s), 0);
}

// Default settings carry no font, and layout must refuse them with an exception instead of
// reaching for metrics.
TEST(TextLayout, NoFontIsAnError) {
    TextLayoutSettings s;
    EXPECT_THROW(layoutText("x", s), std::invalid_argument);
}
