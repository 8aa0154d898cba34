/*
 * Checks how selector text is parsed and which objects it then matches. A selector is a path of
 * names and wildcards, with optional filters on the last segment, and it is tested against a
 * subject made of a name chain, an optional text and component types. No game world is needed,
 * since the subject is filled in by hand. Malformed selectors must give no result and a reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/Selector.h"

using namespace engine::headless;

namespace {

// Parses and matches in one call. A selector that does not parse is reported as a failure and
// counts as no match, so a row expecting false cannot pass unnoticed because of a typing mistake.
bool matches(const std::string& selector, std::vector<std::string> chain, std::optional<std::string> text = {},
             std::vector<std::string> types = {}) {
    std::string why;
    auto s = parseSelector(selector, &why);
    EXPECT_TRUE(s) << selector << ": " << why;
    if (!s) return false;
    SelectorSubject subject;
    // The subject holds only a pointer, so the chain must outlive the match; the by-value
    // parameter does.
    subject.chain = &chain;
    subject.text = std::move(text);
    subject.componentTypes = std::move(types);
    return selectorMatches(*s, subject);
}

}  // namespace

// Only bare names make a plain path. A wildcard, a filter or an index each turns it into a
// pattern.
TEST(Selector, PlainPathsStayPlainAndPatternsDoNot) {
    struct Case {
        const char* token;
        bool plain;
    } cases[] = {{"Canvas/Start", true},   {"**/Start", false},         {"Canvas/*/Start", false},
                 {"Start[text=开始]", false}, {"[type=Button]", false}, {"Canvas/Item#2", false}};
    for (const auto& c : cases) {
        auto s = parseSelector(c.token);
        ASSERT_TRUE(s) << c.token;
        EXPECT_EQ(s->isPlainPath(), c.plain) << c.token;
    }
    EXPECT_EQ(parseSelector("Canvas/Item#2")->index, 2);
    EXPECT_EQ(parseSelector("Canvas/\"Start Button\"")->plainPath(), (std::vector<std::string>{"Canvas", "Start Button"}));
}

TEST(Selector, MatchesByChainTextAndType) {
    const std::vector<std::string> chain{"Canvas", "Panel", "Start"};
    struct Case {
        const char* selector;
        bool expected;
    } cases[] = {
        {"Canvas/Panel/Start", true}, {"Panel/Start", false},      {"**/Start", true},
        {"**/Panel/Start", true},     {"Canvas/**/Start", true},   {"Canvas/**/Panel/Start", true},
        {"Canvas/*/Start", true},     {"*/Start", false},          {"**/Panel", false},
        {"**/Start[text=开始 游戏]", true}, {"**/Start[text=开始]", false}, {"**/Start[text~=游戏]", true},
        {"[type=Button]", true},      {"[type=Image]", false},     {"**/Start[type=Button][text~=开始]", true},
        {"[text=\"a/b\"]", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matches(c.selector, chain, std::string("开始 游戏"), {"RectTransform", "Button"}), c.expected)
            << c.selector;
    // The slash inside the filter belongs to the text and does not split the path.
    EXPECT_TRUE(matches("[text=\"1/3\"]", {"Root", "Counter"}, std::string("1/3")));
    // The path does match here; an object without text fails a text filter whatever value is asked
    // for.
    EXPECT_FALSE(matches("**/Counter[text=1/3]", {"Root", "Counter"}, std::nullopt)) << "no text component";
}

TEST(Selector, MalformedSelectorsSayWhy) {
    struct Case {
        const char* token;
        const char* why;
    } cases[] = {
        {"Canvas//Start", "an empty name"},
        {"**", "cannot end with"},
        {"Start[text=a", "left open"},
        {"Start[colour=red]", "unknown filter"},
        {"Panel[type=Image]/Start", "last segment only"},
        {"Start[type=]", "needs a component name"},
        {"**[type=Button]", "takes no filter"},
        {"Start[text=a]x", "text after a filter"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(parseSelector(c.token, &why)) << c.token;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.token << " gave: " << why;
    }
}
