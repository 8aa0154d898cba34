/*
 * Builds a panel from a JSON description and checks that the named fields arrive in the scroll,
 * layout, button and input components. The path runs from component registration through parsing
 * and a template build to an instantiated copy, and the checks read the copy. References between
 * objects are therefore tested after copying as well as after loading. Registration comes first
 * because the JSON names component types by string.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/prefab/PrefabBuilder.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ControlComponents.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutComponents.h"
#include "platform/ui/events/EventTestSupport.h"

using namespace engine;

namespace {

TEST(ControlComponentsTest, TemplatesNameControlsAndLayoutFields) {
    registerControlComponents();
    registerLayoutComponents();
    // The registry is global and other tests in the process may already have added these types, so
    // each is added only when the lookup finds nothing.
    if (!ComponentRegistry::global().find("Image")) ComponentRegistry::global().add<Image>("UI", "Image");
    if (!ComponentRegistry::global().find("Text")) ComponentRegistry::global().add<Text>("UI", "Text");
    uitest::UiWorld ui;
    // References come in two forms here: a string with a leading # for the scroll content, and an
    // object with a path and a component name for the input field's text. Enum fields are given by
    // the name of their value.
    Json doc = Json::parse(R"({
      "name": "Panel",
      "rectTransform": {"sizeDelta": [600, 400]},
      "components": [
        {"type": "ScrollRect", "content": "#Content", "horizontal": false, "movementType": "Clamped",
         "decelerationRate": 0.5, "scrollSensitivity": 20}
      ],
      "children": [
        {"name": "Content", "rectTransform": {"sizeDelta": [600, 1000]},
         "components": [{"type": "GridLayoutGroup", "cellSize": [120, 80], "constraint": "FixedColumnCount",
                         "constraintCount": 4, "startCorner": "LowerRight", "childAlignment": "MiddleCenter",
                         "padding": {"left": 5, "right": 6, "top": 7, "bottom": 8}}]},
        {"name": "Row", "rectTransform": {},
         "components": [{"type": "HorizontalLayoutGroup", "spacing": 12, "childForceExpandWidth": false}]},
        {"name": "Ok", "rectTransform": {},
         "components": [{"type": "Image"},
                        {"type": "Button", "interactable": false, "navigation": "None",
                         "colors": {"pressedColor": "#FF0000", "fadeDuration": 0.25}}]},
        {"name": "Name", "rectTransform": {},
         "components": [{"type": "InputField", "characterLimit": 4, "contentType": "Alphanumeric",
                         "text": "a-bcd", "textComponent": {"ref": "Name/Label", "component": "Text"}}],
         "children": [{"name": "Label", "rectTransform": {}, "components": [{"type": "Text"}]}]}
      ]
    })");
    PrefabBuilder builder(ui.world, "test.prefab");
    GameObject* tpl = builder.buildTemplate(doc);
    // The template itself is not checked. Placing a copy under the canvas makes it part of the
    // live UI, which the awake-time lookups below depend on.
    GameObject* panel = ui.world.instantiate(*tpl, ui.canvas);

    auto* scroll = panel->getComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // A pointer still aimed at the template's Content would also be non-null, so the comparison
    // has to be with the copy's own child.
    EXPECT_EQ(scroll->content(), panel->findChild("Content")->rectTransform()) << "re-pointed into the copy";
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->decelerationRate(), 0.5f);
    EXPECT_FLOAT_EQ(scroll->scrollSensitivity(), 20);

    auto* grid = panel->findChild("Content")->getComponent<GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellSize(), Vector2(120, 80));
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount(), 4);
    EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->childAlignment(), TextAnchor::MiddleCenter);
    // The order is left, right, top, bottom. All four values differ, so two swapped sides would
    // show up.
    EXPECT_EQ(grid->padding(), (RectOffset{5, 6, 7, 8}));
    auto* row = panel->findChild("Row")->getComponent<HorizontalLayoutGroup>();
    EXPECT_FLOAT_EQ(row->spacing(), 12);
    EXPECT_FALSE(row->childForceExpandWidth());

    auto* button = panel->findChild("Ok")->getComponent<Button>();
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->navigation(), Selectable::Navigation::None);
    // Six hex digits carry no alpha, and the parsed colour comes out fully opaque.
    EXPECT_EQ(button->colors().pressedColor, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(button->colors().fadeDuration, 0.25f);
    EXPECT_EQ(button->colors().normalColor, Color(1, 1, 1, 1)) << "fields not named keep their defaults";
    EXPECT_EQ(button->targetGraphic(), panel->findChild("Ok")->getComponent<Image>()) << "found at awake";

    auto* field = panel->findChild("Name")->getComponent<InputField>();
    // The loaded text passes through the field's rules: the limit of 4 cuts "a-bcd" to "a-bc",
    // then the alphanumeric filter drops the dash and leaves "abc".
    EXPECT_EQ(field->text(), "abc");
    // The path is resolved from the panel root, not from the input field, and the component name
    // picks the Text on the object found.
    EXPECT_EQ(field->textComponent(), panel->findByPath("Name/Label")->getComponent<Text>());
    EXPECT_EQ(field->textComponent()->text(), "abc");
}

}  // namespace
