#include "engine/tween/TypedText.h"

#include <gtest/gtest.h>

using engine::TypedText;

namespace {

struct RevealCase {
    const char* text;
    int n;
    const char* expected;
};

TEST(TweenTypedText, RevealKeepsTagsMetBeforeTheLastCharacterAndClosesOpenOnes) {
    const RevealCase cases[] = {
        {"Hello", 0, ""},
        {"Hello", 2, "He"},
        {"Hello", 5, "Hello"},
        {"Hello", 9, "Hello"},
        {"Hello", -1, ""},
        {"<b>bold</b> text", 2, "<b>bo</b>"},
        {"<b>bold</b> text", 4, "<b>bold</b>"},
        {"<b>bold</b> text", 5, "<b>bold</b> "},
        {"<b>bold</b> text", 9, "<b>bold</b> text"},
        // A tag right after the n-th character is not shown yet.
        {"ab<i>cd</i>", 2, "ab"},
        {"ab<i>cd</i>", 3, "ab<i>c</i>"},
        {"<size=40><b>ab</b>c</size>d", 1, "<size=40><b>a</b></size>"},
        {"<size=40><b>ab</b>c</size>d", 3, "<size=40><b>ab</b>c</size>"},
        {"<color=#ff0000>红色</color>字", 1, "<color=#ff0000>红</color>"},
        {"<color=#ff0000>红色</color>字", 2, "<color=#ff0000>红色</color>"},
        {"<color=#ff0000>红色</color>字", 3, "<color=#ff0000>红色</color>字"},
        // Characters beyond U+FFFF take two units and show only when both are revealed.
        {"a😀b", 1, "a"},
        {"a😀b", 2, "a"},
        {"a😀b", 3, "a😀"},
        {"a😀b", 4, "a😀b"},
        // A '<' without '>' is an ordinary character; quad tags have no closing tag.
        {"a<b", 2, "a<"},
        {"<quad size=2>ab", 1, "<quad size=2>a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypedText(c.text).reveal(c.n), c.expected) << c.text << " n=" << c.n;
    }
}

TEST(TweenTypedText, LengthCountsUtf16UnitsWithoutTags) {
    EXPECT_EQ(TypedText("Hello").length(), 5);
    EXPECT_EQ(TypedText("<b>bold</b> text").length(), 9);
    EXPECT_EQ(TypedText("欢迎来到游戏").length(), 6);
    EXPECT_EQ(TypedText("<color=#ff0000>红色</color>字").length(), 3);
    EXPECT_EQ(TypedText("a😀b").length(), 4);
    EXPECT_EQ(TypedText("").length(), 0);
    // Full length of the raw string, tags included.
    EXPECT_EQ(TypedText::utf16Length("<b>中</b>😀"), 10);
    EXPECT_EQ(TypedText::utf16Length("欢迎"), 2);
}

TEST(TweenTypedText, MalformedUtf8CountsBytewiseAndSurvivesReveal) {
    const std::string text = std::string("a") + '\xE4' + "b";  // truncated 3-byte sequence
    TypedText t(text);
    EXPECT_EQ(t.length(), 3);
    EXPECT_EQ(t.reveal(2), std::string("a") + '\xE4');
}

TEST(TweenTypedText, TailIsTheVisibleRestBeyondTheFirstUnits) {
    EXPECT_EQ(TypedText("AB<b>CD</b>").tailAfter(1), "BCD");
    EXPECT_EQ(TypedText("AB<b>CD</b>").tailAfter(4), "");
    EXPECT_EQ(TypedText("旧的文字").tailAfter(2), "文字");
    // A pair cut in half still shows in the tail.
    EXPECT_EQ(TypedText("😀x").tailAfter(1), "😀x");
    EXPECT_EQ(TypedText::stripTags("<color=#fff>白</color>色"), "白色");
}

}  // namespace
