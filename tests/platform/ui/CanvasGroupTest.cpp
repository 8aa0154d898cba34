/*
 * Builds small chains of nested objects under the fixture's root, puts groups on them and checks
 * two static queries, one for opacity and one for interaction. Both start at the object asked
 * about and climb through its ancestors. An enabled group that ignores its parents is the last one
 * counted, and a disabled group is passed over. The setters are called step by step on the same
 * groups, so a check depends on the state left by those before it.
 */
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace uitest;

namespace {

using UiCanvasGroup = UiTest;

TEST_F(UiCanvasGroup, AlphaIsTheProductUpToAGroupIgnoringItsParents) {
    GameObject* a = makeUI("A", root, {0, 0}, {10, 10});
    GameObject* b = makeUI("B", a, {0, 0}, {10, 10});
    GameObject* c = makeUI("C", b, {0, 0}, {10, 10});
    GameObject* d = makeUI("D", c, {0, 0}, {10, 10});
    auto* ga = a->addComponent<CanvasGroup>();
    auto* gb = b->addComponent<CanvasGroup>();
    auto* gc = c->addComponent<CanvasGroup>();
    ga->setAlpha(0.5f);
    gb->setAlpha(0.8f);
    gc->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*d), 0.5f * 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*b), 0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*root), 1);
    // Ignoring parents: the product stops at (and includes) that group.
    gb->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*d), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*a), 0.5f);
    // A disabled group is skipped, including its ignore flag.
    gb->setEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*d), 0.5f * 0.25f);
    // Two groups on one object both count.
    auto* gd = d->addComponent<CanvasGroup>();
    gd->setAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::effectiveAlpha(*d), 0.5f * 0.25f * 0.5f);
    // An alpha above 1 is stored as 1.
    gd->setAlpha(3);
    EXPECT_FLOAT_EQ(gd->alpha(), 1);
}

TEST_F(UiCanvasGroup, InteractableAlongTheSameWalk) {
    GameObject* a = makeUI("A", root, {0, 0}, {10, 10});
    GameObject* b = makeUI("B", a, {0, 0}, {10, 10});
    auto* ga = a->addComponent<CanvasGroup>();
    auto* gb = b->addComponent<CanvasGroup>();
    EXPECT_TRUE(CanvasGroup::groupsAllowInteraction(*b));
    ga->setInteractable(false);
    EXPECT_FALSE(CanvasGroup::groupsAllowInteraction(*b));
    gb->setIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::groupsAllowInteraction(*b));
    gb->setInteractable(false);
    EXPECT_FALSE(CanvasGroup::groupsAllowInteraction(*b));
    // Disabling gb drops its false and its ignore flag together, so the walk reaches ga, which
    // must allow interaction again for the result to be true.
    ga->setInteractable(true);
    gb->setEnabled(false);
    EXPECT_TRUE(CanvasGroup::groupsAllowInteraction(*b));
}

}  // namespace
