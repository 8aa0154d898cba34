/*
 * Checks text entry on two levels: first the plain string rules in tables, then a live InputField
 * fed with pointer, key and text events. The rules treat values set by code and typed text
 * differently, and the field applies them before it compares, stores and notifies. In the live
 * tests selection comes first and editing starts one frame later, so text that arrives earlier is
 * lost. The fixture records both events of the field, which lets a test check how often they fired
 * as well as the final text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "platform/ui/events/EventTestSupport.h"

using namespace engine;

namespace {

// For a value set by code the order is: strip line breaks and tabs if single line, cut to the
// limit, then filter by content type. Characters the filter drops still use up the limit, so the
// result can be shorter than the limit allows.
TEST(InputFieldRulesTest, ValueFromCodeTable) {
    using CT = InputFieldRules::ContentType;
    using LT = InputFieldRules::LineType;
    // A limit of 0 means no limit.
    struct Row {
        int limit;
        CT content;
        LT line;
        std::string in, out;
    };
    const Row rows[] = {
        {4, CT::Alphanumeric, LT::SingleLine, "a-bcd", "abc"},  // limit first, then drop invalid
        {0, CT::Alphanumeric, LT::SingleLine, "a-bcd", "abcd"},
        {0, CT::Alphanumeric, LT::SingleLine, "Zz09_!é中", "Zz09"},
        {3, CT::Standard, LT::SingleLine, "abcdef", "abc"},
        {0, CT::Standard, LT::SingleLine, "a\nb\tc\rd", "abcd"},
        {3, CT::Standard, LT::SingleLine, "a\nb\ncd", "abc"},   // stripped before the limit
        {0, CT::Standard, LT::MultiLineNewline, "a\nb", "a\nb"},
        {2, CT::Standard, LT::SingleLine, "中文字", "中文"},    // one unit per CJK character
        {0, CT::Standard, LT::SingleLine, "", ""},
    };
    for (const Row& r : rows) {
        InputFieldRules rules{r.limit, r.content, r.line};
        EXPECT_EQ(rules.applyToValue(r.in), r.out) << r.in;
    }
}

// Typed text is filtered before it counts towards the limit, the reverse of the order for values
// set by code. With limit 4, "ab" plus "c-d-e" skips the dashes, takes c and d, and stops before
// e.
TEST(InputFieldRulesTest, TypedTextTable) {
    using CT = InputFieldRules::ContentType;
    struct Row {
        int limit;
        CT content;
        std::string current, typed, out;
    };
    const Row rows[] = {
        {4, CT::Alphanumeric, "ab", "c-d-e", "abcd"},  // invalid dropped, stops at the limit
        {4, CT::Standard, "abcd", "x", "abcd"},        // at the limit nothing is inserted
        {0, CT::Standard, "", "你好", "你好"},
        {0, CT::Standard, "a", "\n\tb", "ab"},  // single line
    };
    for (const Row& r : rows) {
        InputFieldRules rules{r.limit, r.content, InputFieldRules::LineType::SingleLine};
        EXPECT_EQ(rules.appendTyped(r.current, r.typed), r.out) << r.current << "+" << r.typed;
    }
    // Removal works on whole characters: the last one here takes three bytes in UTF-8, and cutting
    // a single byte would leave broken text.
    EXPECT_EQ(InputFieldRules::removeLast("ab中"), "ab");
    EXPECT_EQ(InputFieldRules::removeLast(""), "");
}

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = ui.box("Field", 100, 100, 400, 80);
        field = go->addComponent<InputField>();
        GameObject* label = uitest::UiWorld::box("Text", go, 0, 0, 400, 80);
        // Each box comes with an Image. This one is switched off, and raycasts are turned off on
        // the text and the placeholder, so that presses land on the field itself although both
        // children cover it.
        label->getComponent<Image>()->setEnabled(false);
        text = label->addComponent<Text>();
        text->setRaycastTarget(false);
        GameObject* ph = uitest::UiWorld::box("Placeholder", go, 0, 0, 400, 80);
        ph->getComponent<Image>()->setRaycastTarget(false);
        placeholder = ph->getComponent<Image>();
        field->setTextComponent(text);
        field->setPlaceholder(placeholder);
        field->onValueChanged().addListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit().addListener([this](const std::string& s) { ends.push_back(s); });
        ui.frame();
    }
    uitest::UiWorld ui;
    GameObject* go = nullptr;
    InputField* field = nullptr;
    Text* text = nullptr;
    Graphic* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, SettingFromCodeNotifiesOnlyOnChangeAndDrivesPlaceholder) {
    field->setContentType(InputField::ContentType::Alphanumeric);
    field->setCharacterLimit(4);
    EXPECT_TRUE(placeholder->enabled());
    field->setText("a-bcd");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(text->text(), "abc");
    EXPECT_FALSE(placeholder->enabled());
    // The comparison is made after the rules have run, so "a-bc" becomes "abc" and counts as
    // unchanged.
    field->setText("abc");   // equal: nothing
    field->setText("a-bc");  // same result: no change either
    EXPECT_EQ(changes, std::vector<std::string>{"abc"});
    // The placeholder follows the text even when no event is raised.
    field->setTextWithoutNotify("");
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(InputFieldTest, PressSelectsAndEditingStartsNextFrame) {
    field->setCharacterLimit(4);
    ui.events->post(InputEvent::textInput("zz"));  // not selected: dropped
    ui.frame();
    EXPECT_EQ(field->text(), "");

    ui.down(0, 150, 120);
    ui.up(0, 150, 120);
    ui.events->post(InputEvent::textInput("x"));  // same frame: not editing yet
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), go);
    EXPECT_EQ(field->text(), "");
    ui.frame();
    EXPECT_TRUE(field->isFocused());

    // The line break is dropped and the rest stops at four characters. The whole text event raises
    // one change, not one per character.
    ui.events->post(InputEvent::textInput("ab\ncdef"));
    ui.frame();
    EXPECT_EQ(field->text(), "abcd");
    ui.events->post(InputEvent::keyPress(KeyCode::Backspace));
    ui.frame();
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"abcd", "abc"}));

    ui.events->post(InputEvent::keyPress(KeyCode::Enter));  // single line: ends editing
    ui.frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"abc"});
    // After editing has ended, typed text is dropped although nothing else was pressed.
    ui.events->post(InputEvent::textInput("q"));
    ui.frame();
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, SelectFromCodeActivatesAndDeselectEndsEditing) {
    field->select();
    // Selecting by code takes the same delayed path as a press, so focus arrives with the next
    // frame.
    EXPECT_FALSE(field->isFocused());
    ui.frame();
    EXPECT_TRUE(field->isFocused());
    ui.events->post(InputEvent::textInput("你好"));
    ui.frame();
    EXPECT_EQ(field->text(), "你好");
    ui.down(0, 900, 900);  // press elsewhere: deselected
    ui.up(0, 900, 900);
    ui.frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"你好"});
}

}  // namespace

namespace {

TEST_F(InputFieldTest, CaretFollowsTheTextAndBlinksWhileEditing) {
    text->setFontSize(30);
    // The caret object does not exist until editing first starts.
    EXPECT_EQ(field->caret(), nullptr);
    field->select();
    ui.frame();
    ASSERT_NE(field->caret(), nullptr);
    GameObject* caret = field->caret();
    EXPECT_TRUE(caret->activeSelf());
    EXPECT_EQ(caret->parent(), text->gameObject());
    EXPECT_FALSE(caret->getComponent<Image>()->raycastTarget());
    float emptyX = caret->transform()->position().x;
    EXPECT_NEAR(emptyX, 100 + 1, 0.01) << "upper-left text: at the left edge";

    ui.events->post(InputEvent::textInput("ab"));
    ui.frame();
    float afterX = caret->transform()->position().x;
    EXPECT_GT(afterX, emptyX + 10) << "moved past the typed characters";

    // 0.85 Hz: shown for the first 0.588 s of each 1.176 s.
    ui.frame(40);  // ~0.67 s after the change
    // The blink restarts when the text changes. At 40 frames, 0.67 s lies in the hidden half of
    // the cycle, from 0.588 to 1.176 s.
    EXPECT_FALSE(caret->activeSelf());
    ui.frame(40);  // ~1.33 s
    // After 80 frames, 1.33 s is 0.16 s into the second cycle, so the caret is visible again.
    EXPECT_TRUE(caret->activeSelf());

    ui.events->post(InputEvent::keyPress(KeyCode::Enter));
    ui.frame();
    EXPECT_FALSE(caret->activeSelf()) << "hidden once editing ends";
}

}  // namespace
