/*
 * Checks the two text-decoding steps that come before layout, so no font is needed. parseRichText
 * turns markup into one entry per visible character, each carrying the overrides in force there,
 * and the UTF-8 functions convert between bytes and code points.
 */
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

using namespace engine;

TEST(TextRichText, ColourValuesHexWithAlphaAndNames) {
    struct Row {
        const char* text;
        Color32 expected;
    };
    const Row rows[] = {
        {"<color=#12AbCd>x</color>", {0x12, 0xAB, 0xCD, 255}},
        {"<color=#11223344>x</color>", {0x11, 0x22, 0x33, 0x44}},
        {"<color=red>x</color>", {255, 0, 0, 255}},
        {"<color=lightblue>x</color>", {173, 216, 230, 255}},
        {"<color=grey>x</color>", {128, 128, 128, 255}},
        {"<color=gray>x</color>", {128, 128, 128, 255}},
        {"<color=\"orange\">x</color>", {255, 165, 0, 255}},
    };
    for (const Row& row : rows) {
        auto chars = parseRichText(row.text, true);
        // A rejected tag stays in the text as characters, so a count other than one means the
        // colour was not understood; stopping here also protects the reads of chars[0].
        ASSERT_EQ(chars.size(), 1u) << row.text;
        ASSERT_TRUE(chars[0].color.has_value()) << row.text;
        EXPECT_EQ(*chars[0].color, row.expected) << row.text;
    }
}

TEST(TextRichText, NestedTagsRestoreOuterStyle) {
    auto c = parseRichText("<color=red>a<color=blue>b</color>c</color>d<size=30>e<size=8>f</size>g</size>", true);
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(c[1].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(c[2].color, (Color32{255, 0, 0, 255}));
    // Once the outermost tag closes, the override is absent rather than reset to a default colour.
    EXPECT_FALSE(c[3].color.has_value());
    EXPECT_EQ(c[4].size, 30);
    EXPECT_EQ(c[5].size, 8);
    EXPECT_EQ(c[6].size, 30);
}

TEST(TextUtf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::u32string{U'a', 0xE9, 0x4E2D, 0x1F600}));
    // The literal is split because "a" is a hex digit and would otherwise be taken into the
    // escape.
    EXPECT_EQ(decodeUtf8("\xFF" "a"), (std::u32string{0xFFFD, U'a'}));
    EXPECT_EQ(decodeUtf8("\xE4\xB8" "a"), (std::u32string{0xFFFD, U'a'}));   // truncated sequence
    EXPECT_EQ(decodeUtf8("\xC0\x80"), (std::u32string{0xFFFD}));            // overlong
    EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), (std::u32string{0xFFFD}));        // surrogate
    EXPECT_EQ(encodeUtf8(U"a\u00E9\u4E2D\U0001F600"), "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}
