/*
 * Drives a UI world through the headless host's tap, tapAt, drag and type calls and checks both
 * the reported result and what the components received. The fixture builds the world, wraps it in
 * a host and installs the input actions on that host. Actions deliver their events before they
 * return, so the tests step frames after building objects but not after acting.
 */
#include <gtest/gtest.h>

#include "engine/headless/WorldRunnerHost.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/events/HeadlessInput.h"
#include "platform/ui/events/EventTestSupport.h"

using namespace engine;

namespace {

class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void onBeginDrag(PointerEventData&) override { ++begins; }
    void onDrag(PointerEventData& e) override {
        ++drags;
        last = e.position;
    }
    void onEndDrag(PointerEventData& e) override {
        ++ends;
        last = e.position;
        pointerId = e.pointerId;
    }
    // The id starts at a value no test expects, so reading 0 later proves that onEndDrag() ran and
    // stored it.
    int begins = 0, drags = 0, ends = 0, pointerId = -99;
    Vector2 last;
};

class HeadlessInputTest : public ::testing::Test {
protected:
    // The host refers to the world inside ui, so ui must stay declared before host: members are
    // built in that order and destroyed in reverse.
    HeadlessInputTest() : host(ui.world) { HeadlessInput::install(host); }
    uitest::UiWorld ui;
    headless::WorldRunnerHost host;
};

TEST_F(HeadlessInputTest, TapClicksTheObjectAtItsCentreAndReportsCoveredTargets) {
    GameObject* go = ui.box("Ok", 100, 100, 200, 100);
    auto* button = go->addComponent<Button>();
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    ui.frame();
    auto r = host.tap({"Canvas", "Ok"});
    EXPECT_EQ(r.kind, headless::ActionResult::Kind::Done) << r.message;
    EXPECT_EQ(clicks, 1);

    ui.box("Cover", 0, 0, 1080, 1920);
    ui.frame();
    r = host.tap({"Canvas", "Ok"});
    EXPECT_EQ(r.kind, headless::ActionResult::Kind::Failed);
    // The centre of the box is (100 + 200 / 2, 100 + 100 / 2) = (200, 150). The message names both
    // the intended target and the object that was hit.
    EXPECT_EQ(r.message, "tap on Canvas/Ok at screen (200, 150) reached Canvas/Cover");
    EXPECT_EQ(clicks, 1);

    // tap-at reaches whatever is on top there.
    r = host.tapAt(200, 150);
    EXPECT_EQ(r.kind, headless::ActionResult::Kind::Done);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(host.tap({"EventSystem"}).kind, headless::ActionResult::Kind::Failed);
}

TEST_F(HeadlessInputTest, DragEndsAtCanvasCoordinatesScaledToScreenPixels) {
    ui.canvas->getComponent<Canvas>()->setScaleFactor(2);  // canvas 540 x 960
    ui.frame();
    GameObject* pad = ui.box("Pad", 0, 0, 540, 960);
    auto* probe = pad->addComponent<DragProbe>();
    ui.frame();
    auto r = host.drag({"Canvas", "Pad"}, 400, 480);
    ASSERT_EQ(r.kind, headless::ActionResult::Kind::Done) << r.message;
    EXPECT_EQ(probe->begins, 1);
    // The number of steps is left open; two or more show that the pointer travelled instead of
    // jumping once.
    EXPECT_GE(probe->drags, 2);
    EXPECT_EQ(probe->ends, 1);
    EXPECT_EQ(probe->last, Vector2(800, 960));
    EXPECT_EQ(probe->pointerId, 0);

    // tap-at uses the same canvas units.
    GameObject* corner = ui.box("Corner", 0, 0, 50, 50);
    auto* button = corner->addComponent<Button>();
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    ui.frame();
    host.tapAt(40, 40);  // screen (80, 80): inside the box, 100 px wide on screen
    EXPECT_EQ(clicks, 1);
    // This case tells the units apart: read as screen pixels, (60, 60) would fall inside the
    // 100-pixel box and click.
    host.tapAt(60, 60);  // screen (120, 120): outside the 50-unit box
    EXPECT_EQ(clicks, 1);
}

TEST_F(HeadlessInputTest, TypeGoesToTheTappedInputField) {
    EXPECT_EQ(host.type("abc").kind, headless::ActionResult::Kind::Failed);
    GameObject* go = ui.box("Name", 100, 100, 400, 80);
    auto* field = go->addComponent<InputField>();
    GameObject* label = GameObject::createUI("Text", go);
    auto* text = label->addComponent<Text>();
    // The label must not catch the tap meant for the field's own image.
    text->setRaycastTarget(false);
    field->setTextComponent(text);
    std::vector<std::string> ends;
    field->onEndEdit().addListener([&](const std::string& s) { ends.push_back(s); });
    ui.frame();
    ASSERT_EQ(host.tap({"Canvas", "Name"}).kind, headless::ActionResult::Kind::Done);
    auto r = host.type("名字ab\n");
    EXPECT_EQ(r.kind, headless::ActionResult::Kind::Done) << r.message;
    // The final newline ends the edit: it is left out of the text and triggers one end-edit call.
    EXPECT_EQ(field->text(), "名字ab");
    EXPECT_EQ(ends, std::vector<std::string>{"名字ab"});
}

}  // namespace
