/*
 * Builds a label inside two nested frames, lets AutoSetTextSize fit the label to its text, and
 * compares the resulting sizes with numbers worked out from the starting layout. The tests rest on
 * margins, the frame size minus the text size, which the component records when it wakes and later
 * adds to the new text size. The order is therefore fixed: configure while inactive, activate,
 * change the text, then call AutoSet. The last two tests cover fitting during waking and the
 * errors for bad arguments.
 */
#include <stdexcept>

#include "LayoutFixture.h"
#include "engine/ui/Text.h"
#include "ui/AutoSetTextSize.h"

namespace {

// A text box of 600 x 80 inside a bubble of 700 x 200 and a background of
// 900 x 400; added inactive so the frames are listed before it wakes.
struct TextBox {
    engine::GameObject* bubble;
    engine::GameObject* background;
    engine::GameObject* label;
    AutoSetTextSize* fit;
};

}  // namespace

class AutoSetTextSizeTest : public LayoutTest {
protected:
    // Modes and minimums are matched to the frames by position, bubble first and background
    // second. Either list may be shorter than the two frames, because the component fills it up
    // when it wakes.
    TextBox make(const std::string& initial, std::vector<ReferenceSetMode> modes,
                 std::vector<engine::Vector2> minimums, bool widthFirst = true) {
        TextBox box;
        box.background = ui("Background", nullptr, {900, 400});
        box.bubble = ui("Bubble", box.background, {700, 200});
        box.label = ui("Label", box.bubble, {600, 80});
        box.label->setActive(false);
        auto* text = box.label->addComponent<engine::Text>();
        text->setFontSize(40);
        text->setText(initial);
        box.fit = box.label->addComponent<AutoSetTextSize>();
        box.fit->maxWidth = 600;
        box.fit->maxHeight = 300;
        box.fit->isExtenWidthFirst = widthFirst;
        // Keeps the label at 600 x 80 while it wakes, so the margins are measured from these round
        // numbers and not from a fitted text.
        box.fit->setPreferredSizeAwake = false;
        box.fit->referenceRectArray = {box.bubble->rectTransform(), box.background->rectTransform()};
        box.fit->referenceSetModeArray = std::move(modes);
        box.fit->referenceMinSize = std::move(minimums);
        // Waking happens here, so fields that it reads have to be set above this line.
        box.label->setActive(true);
        return box;
    }
    static engine::Vector2 size(engine::GameObject* o) { return o->rectTransform()->sizeDelta(); }
};

TEST_F(AutoSetTextSizeTest, ShortTextShrinksTheWidthAndTheFramesButNotBelowTheirMinimums) {
    TextBox box = make("", {ReferenceSetMode::WidthHeight, ReferenceSetMode::WidthHeight}, {{300, 200}, {-1, -1}});
    // Frame minus text on each axis: 700 - 600 = 100 and 200 - 80 = 120 for the bubble, 900 - 600
    // = 300 and 400 - 80 = 320 for the background.
    EXPECT_EQ(box.fit->offsetSizeDeltaArray, (std::vector<engine::Vector2>{{100, 120}, {300, 320}}));
    auto* text = box.label->getComponent<engine::Text>();
    text->setText("你好");
    box.fit->AutoSet(true);
    const engine::Vector2 t = size(box.label);
    EXPECT_FLOAT_EQ(t.x, text->preferredWidth());
    // A width under 200 keeps t.x + 100 under the bubble's minimum of 300, which the check on the
    // bubble below depends on.
    EXPECT_LT(t.x, 200);
    EXPECT_FLOAT_EQ(t.y, text->preferredHeight());
    // The bubble would be t + (100, 120), below its minimum (300, 200) on both axes.
    ASSERT_LT(t.y + 120, 200);
    EXPECT_EQ(size(box.bubble), (engine::Vector2{300, 200}));
    // The background has no minimum and shrinks with the text.
    EXPECT_EQ(size(box.background), (engine::Vector2{t.x + 300, t.y + 320}));
}

TEST_F(AutoSetTextSizeTest, LongTextStopsAtTheMaximumWidthAndGrowsInHeight) {
    TextBox box = make("", {ReferenceSetMode::OnlyHeight, ReferenceSetMode::OnlyWidth}, {});
    // Missing minimums become (-1, -1) per frame.
    EXPECT_EQ(box.fit->referenceMinSize, (std::vector<engine::Vector2>{{-1, -1}, {-1, -1}}));
    std::string text;
    // Eight times seven characters give 56, far more than one line of 600 holds at font size 40,
    // so the text has to wrap.
    for (int i = 0; i < 8; ++i) text += "一段很长的文字";
    box.label->getComponent<engine::Text>()->setText(text);
    box.fit->AutoSet(true);
    const engine::Vector2 t = size(box.label);
    EXPECT_FLOAT_EQ(t.x, 600);
    EXPECT_GT(t.y, 80);
    // OnlyHeight: width from the first text size; OnlyWidth: height from it.
    EXPECT_EQ(size(box.bubble), (engine::Vector2{600 + 100, t.y + 120}));
    // The width follows the text, while the height stays at 80 + 320 = 400 although the text
    // itself has become taller.
    EXPECT_EQ(size(box.background), (engine::Vector2{t.x + 300, 80 + 320}));
}

TEST_F(AutoSetTextSizeTest, HeightFirstKeepsTheWidthWithinLimits) {
    // One mode and one minimum for two frames, with the height extended before the width.
    TextBox box = make("", {ReferenceSetMode::WidthHeight}, {{-1, 100}}, false);
    // A shorter mode list is filled up with WidthHeight.
    EXPECT_EQ(box.fit->referenceSetModeArray,
              (std::vector<ReferenceSetMode>{ReferenceSetMode::WidthHeight, ReferenceSetMode::WidthHeight}));
    auto* text = box.label->getComponent<engine::Text>();
    std::string many;
    // 150 characters need more room than the box offers, so the height runs into its limit of 300.
    for (int i = 0; i < 150; ++i) many += "字";
    text->setText(many);
    box.fit->AutoSet(false);
    EXPECT_FLOAT_EQ(size(box.label).y, 300);  // capped by maxHeight
    EXPECT_EQ(size(box.bubble), (engine::Vector2{700, 200}));  // frames untouched without the flag
}

TEST_F(AutoSetTextSizeTest, AwakeFitsOnceAndMeasuresTheMarginsAfterwards) {
    engine::GameObject* bubble = ui("Bubble", nullptr, {500, 200});
    engine::GameObject* label = ui("Label", bubble, {400, 100});
    label->setActive(false);
    auto* text = label->addComponent<engine::Text>();
    text->setFontSize(40);
    text->setText("早安");
    auto* fit = label->addComponent<AutoSetTextSize>();
    // setPreferredSizeAwake is left at its default here, unlike in make(), and the label is fitted
    // while it wakes.
    fit->maxWidth = 400;
    fit->referenceRectArray = {bubble->rectTransform()};
    label->setActive(true);
    // The first size is recorded before the fit, so it is still the 400 x 100 given above.
    EXPECT_EQ(fit->firstTextSizeDelta, (engine::Vector2{400, 100}));
    const engine::Vector2 t = label->rectTransform()->sizeDelta();
    EXPECT_FLOAT_EQ(t.x, text->preferredWidth());
    // The margin comes from the fitted label: had it been measured before the fit, it would be
    // (100, 100) whatever the text.
    EXPECT_EQ(fit->offsetSizeDeltaArray[0], (engine::Vector2{500 - t.x, 200 - t.y}));
}

TEST_F(AutoSetTextSizeTest, UnknownFrameAndUnknownModeAreErrorsWithTheirTexts) {
    TextBox box = make("", {}, {});
    // A real object that is missing from referenceRectArray, so the lookup of the frame has to
    // fail. Its name reappears in the error text.
    engine::GameObject* stranger = ui("Stranger", nullptr, {10, 10});
    try {
        box.fit->CalculateRenferenceSize(*stranger->rectTransform(), {-1, -1}, ReferenceSetMode::WidthHeight);
        // Reached only if nothing was thrown. FAIL() returns from the test, so the second half
        // would not run either.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "不存在referenceRect Stranger");
    }
    try {
        // The bubble is a listed frame, so the call gets past the frame lookup and fails on the
        // mode. The number 7 is printed in the message.
        box.fit->CalculateRenferenceSize(*box.bubble->rectTransform(), {-1, -1}, static_cast<ReferenceSetMode>(7));
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "不存在ReferenceSetMode： 7 的模式的处理");
    }
}
