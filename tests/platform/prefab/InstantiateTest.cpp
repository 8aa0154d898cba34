/*
 * Checks what becomes of a JSON template: PrefabAsset::fromText builds a dormant object tree, and
 * instantiate makes live copies of it. The tests share one text, kTemplate, and judge the outcome
 * by the bound fields, by the world's object count and by the events() log that awake callbacks
 * write. The count shows who owns which objects, since it must fall back when a template goes; the
 * log shows what woke and in which order. The last test builds in a second World, so that the
 * world can die before the asset.
 */
#include <gtest/gtest.h>

#include "PrefabFixture.h"
#include "engine/core/RectTransform.h"

using namespace engine;
using namespace prefabtest;

namespace {

// Five objects: Root, Panel, Title, Hidden and World. A string such as "#Panel/Title" refers to an
// object by its path from the root, and "#" alone is the root itself. The form with "ref" and
// "component" picks one component at a path. Title has a TestMarker in front of its TestLabel, so
// a lookup that took the first component it met would bind the wrong one.
const char* kTemplate = R"({
  "name": "Root", "ui": true,
  "components": [
    {"type": "TestPanel", "id": "root",
     "title": "#Panel/Title",
     "items": ["#Panel", "#", "#Panel/Title"],
     "area": {"ref": "Panel", "component": "RectTransform"},
     "any": {"ref": "Panel/Title", "component": "TestLabel"}}
  ],
  "children": [
    {"name": "Panel",
     "rectTransform": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 1],
                       "anchoredPosition": {"x": 3, "y": -4}, "sizeDelta": [-20, 80],
                       "localScale": 2, "localRotation": 15},
     "children": [
       {"name": "Title", "ui": true,
        "components": [
          {"type": "TestMarker"},
          {"type": "TestLabel", "text": "Hi", "fontSize": 30, "color": "#FF000080",
           "font": "Assets/AutoBundles/Fonts/Serif.ttf", "target": "#Panel"}
        ]},
       {"name": "Hidden", "active": false, "ui": true,
        "components": [{"type": "TestLabel", "enabled": false}]}
     ]},
    {"name": "World", "transform": {"localPosition": [1, 2], "localScale": [3, 4], "localEulerAngles": [0, 0, 90]}}
  ]
})";

class InstantiateTest : public PrefabFixture {};

TEST_F(InstantiateTest, TemplateIsStagedAsleepAndOutsideEveryScene) {
    size_t before = world.objectCount();
    auto prefab = PrefabAsset::fromText(kTemplate, "Assets/UI/Root.prefab");
    // The template's objects live in the world and are counted there, even though no scene search
    // finds them and none of them has woken.
    EXPECT_EQ(world.objectCount(), before + 5);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(GameObject::findInScenes("Root", true), nullptr);
    EXPECT_FALSE(prefab->root()->activeInHierarchy());
    // The asset owns its template: letting go of the last pointer takes the five objects out of
    // the world.
    prefab.reset();
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(InstantiateTest, FieldsAndPlacementAreBound) {
    auto prefab = PrefabAsset::fromText(kTemplate, "Assets/UI/Root.prefab");
    GameObject* copy = prefab->instantiate();
    ASSERT_NE(copy, nullptr);
    GameObject* panel = copy->findByPath("Panel");
    RectTransform* rt = panel->rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 0.5f));
    EXPECT_EQ(rt->anchorMax(), Vector2(1, 0.5f));
    EXPECT_EQ(rt->pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(3, -4));
    EXPECT_EQ(rt->sizeDelta(), Vector2(-20, 80));
    // A single number scales all three axes: "localScale": 2 becomes (2, 2, 2).
    EXPECT_EQ(rt->localScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(rt->localRotation(), 15);

    Transform* w = copy->findByPath("World")->transform();
    EXPECT_EQ(copy->findByPath("World")->rectTransform(), nullptr);
    // Two-element arrays leave z at its neutral value, which is 0 for a position and 1 for a
    // scale, so [3, 4] becomes (3, 4, 1).
    EXPECT_EQ(w->localPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(w->localScale(), Vector3(3, 4, 1));
    EXPECT_FLOAT_EQ(w->localRotation(), 90);

    auto* label = copy->findByPath("Panel/Title")->getComponent<TestLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, 30);
    EXPECT_EQ(label->text(), "Hi");
    EXPECT_EQ(label->textSets, 1);  // through the setter, once
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, out of 255.
    EXPECT_FLOAT_EQ(label->color.a, 128 / 255.0f);
    EXPECT_EQ(label->font.address, "Assets/AutoBundles/Fonts/Serif.ttf");

    GameObject* hidden = copy->findByPath("Panel/Hidden");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->getComponent<TestLabel>()->enabled());
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(InstantiateTest, ReferencesArePointedIntoEachCopyAndReachTheRightComponent) {
    auto prefab = PrefabAsset::fromText(kTemplate, "Assets/UI/Root.prefab");
    GameObject* tmpl = prefab->root();
    GameObject* a = prefab->instantiate();
    // Two copies are needed here: with one, a reference shared between copies would go unnoticed.
    GameObject* b = prefab->instantiate();

    for (GameObject* copy : {a, b}) {
        auto* panel = copy->getComponent<TestPanel>();
        GameObject* title = copy->findByPath("Panel/Title");
        // "#Panel/Title" by C++ type skips the TestMarker in front.
        EXPECT_EQ(panel->title.get(), title->getComponent<TestLabel>());
        ASSERT_EQ(panel->items.size(), 3u);
        EXPECT_EQ(panel->items[0].get(), copy->findByPath("Panel"));
        EXPECT_EQ(panel->items[1].get(), copy);
        EXPECT_EQ(panel->items[2].get(), title);
        EXPECT_EQ(panel->area.get(), copy->findByPath("Panel")->rectTransform());
        // A Ref<Component> naming "TestLabel" gets the label, not the transform or the marker.
        EXPECT_EQ(panel->any.get(), static_cast<Component*>(title->getComponent<TestLabel>()));
        EXPECT_EQ(title->getComponent<TestLabel>()->target.get(), copy->findByPath("Panel"));
        EXPECT_TRUE(panel->titleInsideAtAwake);
    }
    // The template keeps pointing at itself.
    auto* tp = tmpl->getComponent<TestPanel>();
    EXPECT_EQ(tp->title.get(), tmpl->findByPath("Panel/Title")->getComponent<TestLabel>());
    EXPECT_EQ(tp->items[1].get(), tmpl);
    EXPECT_FALSE(tp->titleInsideAtAwake);  // never woke
    EXPECT_NE(a->getComponent<TestPanel>()->title.get(), b->getComponent<TestPanel>()->title.get());
}

TEST_F(InstantiateTest, CopiesWakeBeforeInstantiateReturnsAndOutliveTheTemplate) {
    auto prefab = PrefabAsset::fromText(kTemplate, "Assets/UI/Root.prefab");
    // Canvas is made after the template and stays to the end, so it is in withCopy as well and
    // does not disturb the difference of five.
    GameObject* parent = GameObject::createUI("Canvas");
    GameObject* copy = prefab->instantiate(parent);
    EXPECT_EQ(copy->parent(), parent);
    // Inactive "Hidden" does not wake; the rest does, parents first.
    EXPECT_EQ(events(), (std::vector<std::string>{"awake TestPanel root", "awake TestLabel Title Hi"}));
    // A Ref turns false once its object is destroyed, so it can tell whether the copy survived the
    // template.
    Ref<GameObject> kept(copy);
    size_t withCopy = world.objectCount();
    prefab.reset();
    EXPECT_EQ(world.objectCount(), withCopy - 5);
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->getComponent<TestPanel>()->title->text(), "Hi");
}

TEST_F(InstantiateTest, TemplateWhoseWorldIsGoneCannotBeInstantiated) {
    std::shared_ptr<PrefabAsset> prefab;
    {
        // The template is staged in this inner world, which ends with the block while the shared
        // pointer lives on. The asset must notice that its root is gone and throw, not copy from
        // destroyed objects.
        World other;
        prefab = PrefabAsset::fromText(kTemplate, "Assets/UI/Root.prefab");
    }
    EXPECT_EQ(prefab->root(), nullptr);
    EXPECT_THROW(prefab->instantiate(), std::logic_error);
}

}  // namespace
