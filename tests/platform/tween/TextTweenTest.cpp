// The typed-text tween over frames: characters revealed per eased progress.
#include "TweenTestSupport.h"

#include "engine/tween/TypedText.h"

#include <gtest/gtest.h>

using namespace engine;
using tweentest::frames;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Holds the text that the tween reads and writes, and counts the writes. The lambdas capture this,
// so a Label must outlive its tween and must not move.
struct Label {
    std::string text;
    int sets = 0;
    std::function<std::string()> getter() { return [this] { return text; }; }
    std::function<void(std::string)> setter() {
        return [this](std::string s) {
            text = std::move(s);
            ++sets;
        };
    }
};

// Length as TypedText counts it, leaving out tags.
int visible(const std::string& s) { return TypedText(s).length(); }

TEST(TweenTypedTextTiming, ThirtyCharactersOverTwoSecondsLinear) {
    const std::string line = "abcdefghijklmnopqrstuvwxyz0123";
    ASSERT_EQ(line.size(), 30u);
    const struct { int frame; int chars; } rows[] = {
        {1, 0},    // 1/60 s: 0.25 characters
        {3, 1},    // 0.05 s: 0.75
        {60, 15},  // 1 s
        {119, 30}, // 1.983 s: 29.75 rounds up
    };
    TweenManager m;
    Label label;
    // 30 characters in 2 s make 15 per second, or 0.25 per frame.
    Tween t = m.toText(label.getter(), label.setter(), line, 2).setEase(Ease::Linear);
    int done = 0;
    for (const auto& r : rows) {
        frames(m, r.frame - done, kFrame);
        done = r.frame;
        EXPECT_EQ(label.text, line.substr(0, r.chars)) << "frame " << r.frame;
    }
    // All characters show from frame 119 on because of rounding, but the tween ends only with its
    // full 2 s, in frame 120.
    EXPECT_TRUE(t.isActive());
    frames(m, 1, kFrame);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(label.text, line);
}

TEST(TweenTypedTextTiming, RoundsHalvesToEven) {
    // 5 characters over 1 s, linear: at 0.5 s, 2.5 characters show 2; at 0.7 s, 3.5 show 4.
    TweenManager m;
    Label label;
    m.toText(label.getter(), label.setter(), "abcde", 1).setEase(Ease::Linear);
    // Steps of 0.125 are exact in binary, so 2.5 is a true half; rounding halves up would show 3
    // characters.
    frames(m, 4, 0.125f);
    EXPECT_EQ(label.text, "ab");
    frames(m, 1, 0.125f);  // 0.625 s: 3.125
    EXPECT_EQ(label.text, "abc");
    TweenManager m2;
    Label other;
    m2.toText(other.getter(), other.setter(), "abcdefgh", 1).setEase(Ease::Linear);
    // 1.5 goes up and 2.5 goes down, both to 2, which neither always rounding up nor always
    // rounding down would give.
    frames(m2, 3, 0.0625f);  // 0.1875 s: 1.5 characters -> 2
    EXPECT_EQ(other.text, "ab");
    frames(m2, 2, 0.0625f);  // 0.3125 s: 2.5 characters -> 2
    EXPECT_EQ(other.text, "ab");
}

TEST(TweenTypedTextTiming, ChineseTextWithTagsCountsOnlyVisibleCharacters) {
    // 12 visible characters; the colour tag does not count.
    const std::string line = "<color=#ff6600>欢迎</color>来到这座美丽的小岛上";
    ASSERT_EQ(TypedText(line).length(), 12);
    TweenManager m;
    Label label;
    // 12 characters in 1.2 s reveal one per 0.1 s. When the cut falls inside the tag, the closing
    // tag is still added, so the shown text stays well formed.
    m.toText(label.getter(), label.setter(), line, 1.2f).setEase(Ease::Linear);
    frames(m, 1, 0.1f);
    EXPECT_EQ(label.text, "<color=#ff6600>欢</color>");
    frames(m, 4, 0.1f);
    EXPECT_EQ(label.text, "<color=#ff6600>欢迎</color>来到这");
    EXPECT_EQ(visible(label.text), 5);
    frames(m, 7, 0.1f);
    EXPECT_EQ(label.text, line);
}

TEST(TweenTypedTextTiming, OldTextTailShowsAfterTheRevealedPartUntilTheEnd) {
    TweenManager m;
    Label label;
    label.text = "OLDTEXT!";
    // Each new character takes the place of one old character, one per 0.25 s. Only at the end is
    // the longer old tail dropped.
    m.toText(label.getter(), label.setter(), "new", 0.75f).setEase(Ease::Linear);
    frames(m, 1, 0.25f);
    EXPECT_EQ(label.text, "nLDTEXT!");
    frames(m, 1, 0.25f);
    EXPECT_EQ(label.text, "neDTEXT!");
    frames(m, 1, 0.25f);
    EXPECT_EQ(label.text, "new");
}

TEST(TweenTypedTextTiming, SetsTheTextOnlyWhenTheShownCountChanges) {
    TweenManager m;
    Label label;
    m.toText(label.getter(), label.setter(), "abcd", 1).setEase(Ease::Linear);
    frames(m, 60, kFrame);
    EXPECT_EQ(label.text, "abcd");
    // Far fewer writes than the 60 frames: the setter runs for the first count, 0, and then once
    // per new character.
    EXPECT_EQ(label.sets, 5);  // "", "a", "ab", "abc", "abcd"
}

TEST(TweenTypedTextTiming, EmptyEndTextCompletesEmpty) {
    TweenManager m;
    Label label;
    bool done = false;
    // With no characters the shown count never changes, but the tween still has to complete once
    // its 0.5 s are over.
    m.toText(label.getter(), label.setter(), "", 0.5f).onComplete([&] { done = true; });
    frames(m, 2, 0.25f);
    EXPECT_TRUE(done);
    EXPECT_EQ(label.text, "");
}

}  // namespace
