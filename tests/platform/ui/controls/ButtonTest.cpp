/*
 * Drives Button and Toggle with simulated pointer input in a small UI world and checks clicks,
 * raycast blocking, colour fades and selection. Posted input takes effect when a frame runs, so
 * checks of its result follow a frame call. The fixture gives each test its own world, and its tap
 * helper spreads one click over two frames. The time scale is shared by the whole process, so the
 * test that changes it also puts it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "platform/ui/events/EventTestSupport.h"

using namespace engine;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    // Press and release go into separate frames, so the press has been handled before the release
    // arrives. One call therefore advances the world by two frames.
    void tap(float x, float y) {
        ui.down(0, x, y);
        ui.frame();
        ui.up(0, x, y);
        ui.frame();
    }
    uitest::UiWorld ui;
};

TEST_F(ButtonTest, ListenersRunInOrderOnlyWhenActiveAndInteractable) {
    GameObject* go = ui.box("Button", 100, 100, 200, 100);
    auto* button = go->addComponent<Button>();
    std::vector<std::string> calls;
    button->onClick().addListener([&] { calls.push_back("first"); });
    int second = button->onClick().addListener([&] { calls.push_back("second"); });
    button->onClick().addListener([&] { calls.push_back("third"); });
    ui.frame();

    tap(150, 150);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));

    calls.clear();
    button->onClick().removeListener(second);
    button->setInteractable(false);
    tap(150, 150);
    // A direct call does not go through pointer events, so this shows that the interactable check
    // guards the press itself and not just event delivery.
    button->press();
    EXPECT_TRUE(calls.empty());

    button->setInteractable(true);
    auto* group = ui.canvas->addComponent<CanvasGroup>();
    group->setInteractable(false);
    tap(150, 150);
    EXPECT_TRUE(calls.empty()) << "a group with interactable off disables the button";
    group->setInteractable(true);

    go->setActive(false);
    tap(150, 150);
    button->press();
    EXPECT_TRUE(calls.empty());
    go->setActive(true);
    ui.frame();
    tap(150, 150);
    // The list was last cleared before the removal, so it covers the blocked attempts above as
    // well as the final tap. Removing by id took out one entry and left the others in their order.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST_F(ButtonTest, NonInteractableButtonStillCatchesTheTap) {
    GameObject* under = ui.box("Under", 100, 100, 200, 100);
    auto* underButton = under->addComponent<Button>();
    int underClicks = 0;
    underButton->onClick().addListener([&] { ++underClicks; });
    // Same rectangle as the first button but created later, so it lies on top and is hit first.
    GameObject* top = ui.box("Top", 100, 100, 200, 100);
    auto* topButton = top->addComponent<Button>();
    topButton->setInteractable(false);
    ui.frame();
    tap(150, 150);
    EXPECT_EQ(underClicks, 0);
    // Interactable decides whether the button reacts, while the raycast flag decides whether it is
    // hit at all. With the flag off the same tap reaches the button below.
    top->getComponent<Image>()->setRaycastTarget(false);
    tap(150, 150);
    EXPECT_EQ(underClicks, 1);
}

// Interpolates each channel without clamping, so t has to stay within 0..1. From byte 255 to 245
// with t = 1/6, a channel goes from 1 to about 0.9935.
Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The tolerance is far below one byte step (1/255, about 0.0039), so a colour that is one step off
// still fails.
void expectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4) << what;
}

TEST_F(ButtonTest, ColourTintFollowsStatePriorityAndFadesOverUnscaledTime) {
    GameObject* go = ui.box("Button", 100, 100, 200, 100);
    auto* button = go->addComponent<Button>();
    Graphic* g = go->getComponent<Image>();
    const Color normal = Color::fromBytes(255, 255, 255, 255);
    const Color highlighted = Color::fromBytes(245, 245, 245, 255);
    const Color pressed = Color::fromBytes(200, 200, 200, 255);
    const Color disabled = Color::fromBytes(200, 200, 200, 128);
    ui.frame();
    expectColor(g->rendererTint(), normal, "enable applies the state at once");

    Time::setTimeScale(0);  // the fade runs on unscaled time
    ui.move(-1, 150, 150);  // the mouse hovers
    ui.frame();
    expectColor(g->rendererTint(), lerpColor(normal, highlighted, 1.0f / 6), "one frame of a 0.1 s fade");
    // Seven frames of 1/60 s have now passed, about 0.117 s, so the 0.1 s fade has reached its
    // end.
    ui.frame(6);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    expectColor(g->rendererTint(), highlighted, "highlighted");

    ui.down(-1, 150, 150);
    ui.frame(7);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    expectColor(g->rendererTint(), pressed, "pressed beats selected and highlighted");
    EXPECT_EQ(ui.events->currentSelectedGameObject(), go) << "a press selects";

    // The pointer is still down here, so Pressed and Disabled compete and the check shows which
    // one wins.
    button->setInteractable(false);
    ui.frame(7);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    expectColor(g->rendererTint(), disabled, "disabled beats pressed");
    button->setInteractable(true);

    ui.down(-1, 150, 150);  // the earlier press is still held: ignored
    ui.up(-1, 150, 150);
    ui.frame();
    button->select();
    ui.move(-1, 900, 900);  // leave: still selected
    ui.frame(7);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    // Selected and highlighted use the same bytes, so the colour alone cannot tell them apart; the
    // state check above does.
    expectColor(g->rendererTint(), Color::fromBytes(245, 245, 245, 255), "selected");

    ui.down(-1, 900, 900);  // a press elsewhere clears the selection
    ui.up(-1, 900, 900);
    ui.frame(7);
    EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    expectColor(g->rendererTint(), normal, "normal");

    // Navigation off: a press does not select.
    button->setNavigation(Selectable::Navigation::None);
    ui.down(-1, 150, 150);
    ui.up(-1, 150, 150);
    ui.frame();
    EXPECT_EQ(ui.events->currentSelectedGameObject(), nullptr);
    // Left at 0, the global scale would freeze scaled time for tests that run later in the same
    // process.
    Time::setTimeScale(1);
}

}  // namespace

#include "engine/ui/controls/Toggle.h"

namespace {

TEST_F(ButtonTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    GameObject* go = ui.box("Toggle", 100, 100, 100, 100);
    auto* toggle = go->addComponent<Toggle>();
    GameObject* mark = uitest::UiWorld::box("Check", go, 10, 10, 20, 20);
    toggle->setGraphic(mark->getComponent<Image>());
    std::vector<bool> values;
    toggle->onValueChanged().addListener([&](bool on) { values.push_back(on); });
    ui.frame();
    EXPECT_TRUE(toggle->isOn());
    tap(150, 150);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->getComponent<Image>()->enabled());
    // Updates the state and the check mark but raises no event, which is why the recorded values
    // hold just the one entry from the first tap.
    toggle->setIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->getComponent<Image>()->enabled());
    toggle->setInteractable(false);
    tap(150, 150);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(values, std::vector<bool>{false});
}

}  // namespace
