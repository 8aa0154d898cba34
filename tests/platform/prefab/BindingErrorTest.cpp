/*
 * Feeds faulty templates and scenes to the prefab loader and checks that each is refused with a
 * BindError giving the file, the path to the faulty field and the reason. Most faults sit in a
 * table that one test walks through, while syntax errors and scenes have tests of their own. The
 * fixture's world, asset catalogue and event log are shared by the cases of a test, so object
 * counts are compared before and after a failure to show that half-built trees are taken down
 * again.
 */
#include <gtest/gtest.h>

#include "PrefabFixture.h"
#include "engine/binding/BindError.h"
#include "engine/prefab/PrefabBuilder.h"

using namespace engine;
using namespace prefabtest;

namespace {

// The path is compared whole, while the detail only has to contain the given part, so messages can
// be reworded around it. An empty path means that the document itself is at fault.
struct ErrorCase {
    const char* label;
    const char* document;
    const char* fieldPath;
    const char* detailPart;
};

// A valid skeleton around each fault, so the error comes late in the build
// and the objects made before it must be cleaned up.
const ErrorCase kTemplateCases[] = {
    {"wrong value type",
     R"({"name": "R", "children": [{"name": "A", "components": [{"type": "TestLabel", "fontSize": "big"}]}]})",
     "children[0].components[0].fontSize", "expected"},
    {"unknown component field",
     R"({"name": "R", "children": [{"name": "A"}, {"name": "B", "components": [{"type": "TestLabel", "fontSiz": 3}]}]})",
     "children[1].components[0].fontSiz", "unknown field"},
    {"field on a type without a table",
     R"({"name": "R", "components": [{"type": "TestMarker", "size": 3}]})", "components[0].size",
     "TestMarker has no bound fields"},
    {"unknown component type",
     R"({"name": "R", "children": [{"name": "A", "components": [{"type": "TestLabel"}, {"type": "Nope"}]}]})",
     "children[0].components[1].type", "unknown component type \"Nope\""},
    {"transform given as a component", R"({"name": "R", "components": [{"type": "Transform"}]})",
     "components[0].type", "not as a component"},
    {"component without a type", R"({"name": "R", "components": [{"fontSize": 3}]})", "components[0].type",
     "missing required field"},
    {"bad reference path",
     R"({"name": "R", "children": [{"name": "Title", "components": [{"type": "TestLabel"}]}],
        "components": [{"type": "TestPanel", "id": "x", "title": "#Titel"}]})",
     "components[0].title", "no object at path \"Titel\""},
    {"reference to a missing component",
     R"({"name": "R", "children": [{"name": "Title"}], "components": [{"type": "TestPanel", "id": "x", "title": "#Title"}]})",
     "components[0].title", "has no TestLabel component"},
    {"reference naming a component of another type",
     R"({"name": "R", "children": [{"name": "T", "components": [{"type": "TestMarker"}]}],
        "components": [{"type": "TestPanel", "id": "x", "title": {"ref": "T", "component": "TestMarker"}}]})",
     "components[0].title", "component TestMarker of \"T\" is not a TestLabel"},
    {"reference in a list",
     R"({"name": "R", "components": [{"type": "TestPanel", "id": "x", "items": ["#", "#Gone"]}]})",
     "components[0].items[1]", "no object at path \"Gone\""},
    {"reference without #", R"({"name": "R", "components": [{"type": "TestProbe", "watched": "Panel"}]})",
     "components[0].watched", "expected an object reference"},
    {"unknown key in a reference",
     R"({"name": "R", "components": [{"type": "TestProbe", "watched": {"ref": "", "comp": "X"}}]})",
     "components[0].watched.comp", "unknown field"},
    {"missing required component field",
     R"({"name": "R", "children": [{"name": "A", "components": [{"type": "TestPanel"}]}]})",
     "children[0].components[0].id", "missing required field"},
    {"missing object name", R"({"name": "R", "children": [{"name": "A"}, {"active": false}]})",
     "children[1].name", "missing required field"},
    {"unknown object key", R"({"name": "R", "children": [{"name": "A", "colour": 1}]})", "children[0].colour",
     "unknown field"},
    {"active not a bool", R"({"name": "R", "active": "yes"})", "active", "expected true or false"},
    {"children not a list", R"({"name": "R", "children": {"name": "A"}})", "children", "expected an array"},
    {"bad rect vector",
     R"({"name": "R", "children": [{"name": "A", "rectTransform": {"sizeDelta": [1, "x"]}}]})",
     "children[0].rectTransform.sizeDelta[1]", "expected a number"},
    {"unknown transform key", R"({"name": "R", "transform": {"position": [1, 2]}})", "transform.position",
     "unknown field"},
    {"rectTransform on a non-UI object", R"({"name": "R", "ui": false, "rectTransform": {}})", "rectTransform",
     "needs \"ui\": true"},
    {"missing nested template", R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/None.prefab"}]})",
     "children[0].prefab", "cannot load prefab \"Assets/AutoBundles/UI/None.prefab\""},
    {"rect override on a non-UI instance",
     R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/Plain.prefab", "rectTransform": {}}]})",
     "children[0].rectTransform", "has a Transform, not a RectTransform"},
    {"unknown key on an instance",
     R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/Plain.prefab", "ui": true}]})",
     "children[0].ui", "unknown field"},
    {"nested template in a loop", R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/LoopB.prefab"}]})",
     "children[0].prefab", "contains itself"},
    {"unknown override field",
     R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/Plain.prefab",
        "overrides": {"": {"TestLabel": {"txt": "x"}}}}]})",
     "children[0].overrides..TestLabel.txt", "unknown field"},
    {"override of a wrong value",
     R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/Button.prefab",
        "overrides": {"Label": {"TestLabel": {"fontSize": 1.5}}}}]})",
     "children[0].overrides.Label.TestLabel.fontSize", "expected"},
    {"override of a missing object",
     R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/Button.prefab",
        "overrides": {"Lable": {"TestLabel": {"text": "x"}}}}]})",
     "children[0].overrides.Lable", "no object at path \"Lable\" in the instance"},
    {"override of a missing component",
     R"({"name": "R", "children": [{"prefab": "Assets/AutoBundles/UI/Button.prefab",
        "overrides": {"Label": {"TestPanel": {"id": "x"}}}}]})",
     "children[0].overrides.Label.TestPanel", "the object has no component TestPanel"},
    {"asset that cannot be loaded",
     R"({"name": "R", "children": [{"name": "A", "components": [{"type": "TestProbe", "note": "Assets/AutoBundles/Text/Gone.txt"}]}]})",
     "children[0].components[0].note", "cannot load asset \"Assets/AutoBundles/Text/Gone.txt\""},
    {"document not an object", R"([1, 2])", "", "expected an object"},
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class BindingErrorTest : public PrefabFixture {};

TEST_F(BindingErrorTest, MalformedTemplatesNameFileAndFieldAndLeaveNothingBehind) {
    for (const auto& c : kTemplateCases) {
        SCOPED_TRACE(c.label);
        // Taken anew for each case, so objects left behind by one are not charged to the next.
        size_t before = world.objectCount();
        try {
            // The result is dropped, as none is expected. The catalogue is passed in because some
            // cases nest other prefabs or name assets, which have to be looked up.
            PrefabAsset::fromText(c.document, "Assets/UI/Case.prefab", &catalogue);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const BindError& e) {
            EXPECT_EQ(e.file(), "Assets/UI/Case.prefab");
            // The path includes list indexes counted from 0 and the override keys as written. An
            // override on the instance's root has the empty key, which leaves two dots in a row:
            // children[0].overrides..TestLabel.txt.
            EXPECT_EQ(e.fieldPath(), c.fieldPath) << e.what();
            EXPECT_NE(e.detail().find(c.detailPart), std::string::npos) << e.what();
        }
        EXPECT_EQ(world.objectCount(), before);
        // Load operations begun for nested prefabs or assets must be given back as well, even when
        // the fault is found after a nested template has loaded.
        EXPECT_EQ(catalogue.operationCount(), 0u);
    }
    // Checked once after the loop, as the log gathers the events of all the cases.
    EXPECT_TRUE(events().empty());  // nothing woke on the way
}

TEST_F(BindingErrorTest, SyntaxErrorNamesLineAndColumn) {
    const char* text = "{\n  \"name\": \"R\",\n  \"children\": [\n    {\"name\": \"A\",}\n  ]\n}\n";
    try {
        // Parsing fails before there is anything to build, so no catalogue is needed.
        PrefabAsset::fromText(text, "Assets/UI/Syntax.prefab");
        FAIL() << "no error";
    } catch (const BindError& e) {
        EXPECT_EQ(e.file(), "Assets/UI/Syntax.prefab");
        EXPECT_NE(e.detail().find("line 4, column 18"), std::string::npos) << e.what();
    }
}

TEST_F(BindingErrorTest, SceneErrorsCarryTheRootsPrefix) {
    // The fault lies in the second root, two levels down, so the path has to carry the index of
    // the root as well as those of the child and the component.
    const char* scene = R"({"roots": [{"name": "A"}, {"name": "B", "children": [{"name": "C", "components": [{"type": "TestLabel", "color": 5}]}]}]})";
    size_t before = world.objectCount();
    PrefabBuilder builder(world, "Assets/Scenes/S.unity", catalogue);
    try {
        builder.buildScene(Json::parse(scene));
        FAIL() << "no error";
    } catch (const BindError& e) {
        EXPECT_EQ(e.fieldPath(), "roots[1].children[0].components[0].color") << e.what();
        // The full message is the file, the path and the detail, joined by a colon and a space.
        // Only the start is compared, which leaves the wording of the detail open.
        EXPECT_EQ(std::string(e.what()).rfind("Assets/Scenes/S.unity: roots[1].children[0].components[0].color: ", 0), 0u)
            << e.what();
    }
    // Root A has no fault of its own and comes before the bad one, yet it must go too: a scene is
    // built whole or not at all.
    EXPECT_EQ(world.objectCount(), before);
    // The same builder is used again after a failure. An unknown key is refused even beside an
    // empty list of roots, and a scene without the list is refused as well.
    EXPECT_THROW(builder.buildScene(Json::parse(R"({"roots": [], "extra": 1})")), BindError);
    EXPECT_THROW(builder.buildScene(Json::parse(R"({})")), BindError);
}

}  // namespace
