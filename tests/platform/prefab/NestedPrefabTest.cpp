/*
 * Follows templates that contain other templates, from loading through the catalogue to copying
 * and unloading. Most tests load Dialog.prefab, which holds two instances of Button.prefab, named
 * Confirm and Cancel, with different overrides. References have to lead into the right instance at
 * each level, both in the template and in its copies. Reference counts and object counts then show
 * that nested templates are let go after the build, and that a failed build leaves no objects or
 * operations.
 */
#include <gtest/gtest.h>

#include "PrefabFixture.h"
#include "engine/core/RectTransform.h"

using namespace engine;
using namespace prefabtest;

namespace {

const std::string kDialog = "Assets/AutoBundles/UI/Dialog.prefab";
const std::string kButton = "Assets/AutoBundles/UI/Button.prefab";

class NestedPrefabTest : public PrefabFixture {};

TEST_F(NestedPrefabTest, InstancesCarryOverridesAddedChildrenAndTheirOwnReferences) {
    auto h = catalogue.loadAsset<PrefabAsset>(kDialog);
    auto dialog = h.waitForCompletion();
    ASSERT_EQ(h.status(), AsyncStatus::Succeeded) << h.operationException();
    GameObject* root = dialog->root();

    GameObject* confirm = root->findByPath("Confirm");
    GameObject* cancel = root->findByPath("Cancel");
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(cancel, nullptr);
    // The position belongs to this instance, while the size comes from the button's own file: an
    // override of one field must not reset its neighbours.
    EXPECT_EQ(confirm->rectTransform()->anchoredPosition(), Vector2(-90, -200));
    EXPECT_EQ(confirm->rectTransform()->sizeDelta(), Vector2(160, 48));  // from Button.prefab
    EXPECT_TRUE(confirm->activeSelf());
    EXPECT_FALSE(cancel->activeSelf());
    ASSERT_EQ(cancel->childCount(), 2u);
    // The child from Button.prefab comes first and the one added by the dialog follows it.
    EXPECT_EQ(cancel->child(0)->name(), "Label");
    EXPECT_EQ(cancel->child(1)->name(), "Badge");
    EXPECT_EQ(confirm->findByPath("Label")->getComponent<TestLabel>()->text(), "OK");
    // Overrides change the named fields only.
    auto* cancelLabel = cancel->findByPath("Label")->getComponent<TestLabel>();
    EXPECT_EQ(cancelLabel->text(), "No");
    EXPECT_EQ(cancelLabel->fontSize, 20);
    EXPECT_EQ(confirm->getComponent<TestPanel>()->id, "confirm");
    // Cancel does not override the id, so it still has the one written in the button's file;
    // Confirm, just above, does.
    EXPECT_EQ(cancel->getComponent<TestPanel>()->id, "button");

    // Each instance's own reference points at its own label.
    EXPECT_EQ(confirm->getComponent<TestPanel>()->title.get(), confirm->findByPath("Label")->getComponent<TestLabel>());
    EXPECT_EQ(cancel->getComponent<TestPanel>()->title.get(), cancel->findByPath("Label")->getComponent<TestLabel>());
    // The outer template reaches into the instances.
    auto* panel = root->getComponent<TestPanel>();
    EXPECT_EQ(panel->items[2].get(), confirm->findByPath("Label"));
    EXPECT_EQ(panel->area.get(), cancel->rectTransform());
    EXPECT_EQ(root->findByPath("Title")->getComponent<TestLabel>()->target.get(), confirm->findByPath("Label"));

    // The nested template was only needed while building.
    EXPECT_EQ(catalogue.referenceCount(kButton), 0);
    EXPECT_FALSE(catalogue.isLoaded(kButton));
    h.release();
}

TEST_F(NestedPrefabTest, LoadsStepByStepThroughCatalogueUpdates) {
    auto h = catalogue.loadAsset<PrefabAsset>(kDialog);
    int steps = 0;
    // The limit of 20 turns a load that never finishes into a failed status check instead of an
    // endless loop.
    while (!h.isDone() && steps < 20) {
        catalogue.update();
        ++steps;
    }
    ASSERT_EQ(h.status(), AsyncStatus::Succeeded) << h.operationException();
    // More than one step means the work is spread over updates and not all done in the first.
    EXPECT_GT(steps, 1);
    EXPECT_EQ(h.result()->root()->findByPath("Cancel/Label")->getComponent<TestLabel>()->text(), "No");
    EXPECT_EQ(catalogue.referenceCount(kButton), 0);
    h.release();
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

TEST_F(NestedPrefabTest, CopyOfANestingTemplateRepointsEveryLevel) {
    auto h = catalogue.loadAsset<PrefabAsset>(kDialog);
    auto dialog = h.waitForCompletion();
    ASSERT_TRUE(dialog);
    GameObject* copy = dialog->instantiate();
    GameObject* confirmLabel = copy->findByPath("Confirm/Label");
    EXPECT_EQ(copy->getComponent<TestPanel>()->items[2].get(), confirmLabel);
    EXPECT_EQ(copy->findByPath("Confirm")->getComponent<TestPanel>()->title.get(),
              confirmLabel->getComponent<TestLabel>());
    EXPECT_EQ(copy->findByPath("Title")->getComponent<TestLabel>()->target.get(), confirmLabel);
    // Inactive Cancel instance stays asleep; everything else woke.
    EXPECT_EQ(std::count(events().begin(), events().end(), "awake TestPanel confirm"), 1);
    // The Cancel instance kept the id "button", so that is the line it would have logged had it
    // woken.
    EXPECT_EQ(std::count(events().begin(), events().end(), "awake TestPanel button"), 0);
    EXPECT_EQ(std::count(events().begin(), events().end(), "awake TestPanel dialog"), 1);
    h.release();
}

TEST_F(NestedPrefabTest, ReleaseUnloadsAndDestroysTheTemplateButNotItsCopies) {
    size_t before = world.objectCount();
    auto h = catalogue.loadAsset<PrefabAsset>(kDialog);
    auto dialog = h.waitForCompletion();
    size_t loaded = world.objectCount();
    EXPECT_GT(loaded, before);
    Ref<GameObject> copy(dialog->instantiate());
    // This pointer is an owner of the template too. It has to go along with the handle, or the
    // template's objects would stay in the world and spoil the count below.
    dialog.reset();
    h.release();
    EXPECT_FALSE(catalogue.isLoaded(kDialog));
    EXPECT_TRUE(copy);
    // A copy has as many objects as its template. If the dialog has n, the count goes from before
    // + n when loaded to before + 2n with the copy, and back to before + n once the template is
    // destroyed.
    EXPECT_EQ(world.objectCount(), before + (loaded - before));  // only the copy is left
    world.destroyImmediate(copy.get());
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(NestedPrefabTest, BuiltInResourceLoadsByPathWithoutExtension) {
    auto panel = catalogue.loadResource<PrefabAsset>("LoadingUI/LoadingProgressPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->root()->name(), "LoadingProgressPanel");
    GameObject* copy = panel->instantiate();
    EXPECT_EQ(copy->getComponent<TestPanel>()->title->text(), "0%");
    // The reference must lead to the Percent object inside this copy, not to the one in the
    // template.
    EXPECT_EQ(copy->getComponent<TestPanel>()->title->gameObject(), copy->findByPath("Percent"));
}

TEST_F(NestedPrefabTest, LoadedAssetFieldIsSharedByTemplateAndCopiesUntilTheLastGoes) {
    const std::string note = "Assets/AutoBundles/Text/Note.txt";
    // The catalogue is passed in because the "note" field needs it to load the text while the
    // template is being bound.
    auto prefab = PrefabAsset::fromText(
        R"({"name": "P", "components": [{"type": "TestProbe", "note": "Assets/AutoBundles/Text/Note.txt"}]})",
        "Assets/UI/P.prefab", &catalogue);
    EXPECT_EQ(prefab->root()->getComponent<TestProbe>()->note->text, "hello note");
    EXPECT_EQ(catalogue.referenceCount(note), 1);
    Ref<GameObject> a(prefab->instantiate());
    Ref<GameObject> b(prefab->instantiate());
    EXPECT_EQ(a->getComponent<TestProbe>()->note.get(), prefab->root()->getComponent<TestProbe>()->note.get());
    // Still 1 with three holders, the template and both copies: they share one hold on the asset
    // and do not each add to the catalogue's count.
    EXPECT_EQ(catalogue.referenceCount(note), 1);
    prefab.reset();
    world.destroyImmediate(a.get());
    // Two of the three holders are gone and the note must stay loaded for b. Only when b is
    // destroyed does the count drop to 0.
    EXPECT_TRUE(catalogue.isLoaded(note));
    EXPECT_EQ(b->getComponent<TestProbe>()->note.address(), note);
    world.destroyImmediate(b.get());
    EXPECT_EQ(catalogue.referenceCount(note), 0);
}

TEST_F(NestedPrefabTest, TemplateContainingItselfFailsAndLeavesNothing) {
    size_t before = world.objectCount();
    auto h = catalogue.loadAsset<PrefabAsset>("Assets/AutoBundles/UI/LoopA.prefab");
    h.waitForCompletion();
    EXPECT_EQ(h.status(), AsyncStatus::Failed);
    EXPECT_NE(h.operationException().find("prefab \"Assets/AutoBundles/UI/LoopA.prefab\" contains itself"),
              std::string::npos)
        << h.operationException();
    // The message also has to say where in a file the nesting happens, not only which template
    // repeats.
    EXPECT_NE(h.operationException().find("children[0].prefab"), std::string::npos) << h.operationException();
    h.release();
    // The other template in the loop was loaded on the way and must be let go although the build
    // failed.
    EXPECT_EQ(catalogue.referenceCount("Assets/AutoBundles/UI/LoopB.prefab"), 0);
    EXPECT_EQ(world.objectCount(), before);
}

TEST_F(NestedPrefabTest, BrokenNestedTemplateNamesBothFilesAndLeavesNothing) {
    size_t before = world.objectCount();
    // The child "Ok" stands before the broken one, so the object count at the end would reveal
    // anything built ahead of the failure and not taken down.
    const char* outer = R"({"name": "Outer", "children": [
        {"name": "Ok", "components": [{"type": "TestLabel"}]},
        {"prefab": "Assets/AutoBundles/UI/Broken.prefab"}]})";
    try {
        PrefabAsset::fromText(outer, "Assets/UI/Outer.prefab", &catalogue);
        // Reached only if fromText did not throw.
        FAIL() << "expected a BindError";
    } catch (const BindError& e) {
        EXPECT_EQ(e.file(), "Assets/UI/Outer.prefab");
        // The error is placed at the outer file's own field; the inner file and the path within it
        // travel in the detail text.
        EXPECT_EQ(e.fieldPath(), "children[1].prefab");
        EXPECT_NE(e.detail().find("Assets/AutoBundles/UI/Broken.prefab: children[0].components[0].fontSize"),
                  std::string::npos)
            << e.detail();
    }
    EXPECT_EQ(world.objectCount(), before);
    EXPECT_EQ(catalogue.operationCount(), 0u);
}

}  // namespace
