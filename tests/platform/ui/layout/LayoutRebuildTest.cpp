/*
 * Checks when and in what order layout components are recalculated, first by forcing a rebuild and
 * recording the calls, then by running world frames and reading where children end up. The
 * recording classes append "object.step" strings to a shared list, so one vector comparison fixes
 * the whole order. The frame-driven tests change an input, run a frame and compare offsets that
 * follow from simple sums of preferred widths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/ILayoutElement.h"
#include "platform/ui/layout/LayoutTestSupport.h"

using namespace engine;
using namespace layouttest;

namespace {

// Null means calls are dropped, so a test records only while this points at its own vector.
std::vector<std::string>* gCalls = nullptr;
void call(const Component& c, const char* what) {
    if (gCalls) gCalls->push_back(c.gameObject()->name() + "." + what);
}

// Reports sizes and records every layout call.
class RecordingElement : public Component, public ILayoutElement {
public:
    void calculateLayoutInputHorizontal() override { call(*this, "calcH"); }
    void calculateLayoutInputVertical() override { call(*this, "calcV"); }
    float minWidth() const override { return -1; }
    float preferredWidth() const override { return -1; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
};
// Inherits the calc recording, so an object with this group logs both calc and group entries; the
// fitter below has no size calculation and logs placement alone.
class RecordingGroup : public RecordingElement, public ILayoutGroup {
public:
    void setLayoutHorizontal() override { call(*this, "groupH"); }
    void setLayoutVertical() override { call(*this, "groupV"); }
};
class RecordingFitter : public Component, public ILayoutSelfController {
public:
    void setLayoutHorizontal() override { call(*this, "selfH"); }
    void setLayoutVertical() override { call(*this, "selfV"); }
};

TEST(LayoutRebuild, ImmediateRebuildRunsFourStepsInTreeOrder) {
    World world;
    std::vector<std::string> calls;
    gCalls = &calls;
    GameObject* root = panel("Root", 100, 100);
    root->addComponent<RecordingGroup>();
    root->addComponent<RecordingFitter>();  // added after the group, still runs first
    GameObject* a = panel("A", 10, 10, root);
    a->addComponent<RecordingGroup>();
    GameObject* a1 = panel("A1", 10, 10, a);
    a1->addComponent<RecordingElement>();
    GameObject* plain = panel("Plain", 10, 10, root);  // no layout component: subtree skipped
    // Deep's group must stay absent from the expected list, because the walk stops at Plain and
    // never looks further down for layout components.
    panel("Deep", 10, 10, plain)->addComponent<RecordingGroup>();
    GameObject* b = panel("B", 10, 10, root);
    b->addComponent<RecordingElement>();
    GameObject* off = panel("Off", 10, 10, root);
    // A disabled element counts as no layout component, so Off has no entries either.
    off->addComponent<RecordingElement>()->setEnabled(false);

    LayoutRebuilder::forceRebuildLayoutImmediate(*root->rectTransform());
    // The vector is declared after the world and is destroyed before it, so the pointer is cleared
    // here to keep any later layout call from writing to a dead list.
    gCalls = nullptr;
    const std::vector<std::string> expected = {
        // (1) horizontal sizes, children before parents
        "A1.calcH", "A.calcH", "B.calcH", "Root.calcH",
        // (2) horizontal placement, parents first, self controllers before groups
        "Root.selfH", "Root.groupH", "A.groupH",
        // (3) vertical sizes
        "A1.calcV", "A.calcV", "B.calcV", "Root.calcV",
        // (4) vertical placement
        "Root.selfV", "Root.groupV", "A.groupV",
    };
    EXPECT_EQ(calls, expected);
}

TEST(LayoutRebuild, DirtyRootsAreRebuiltOnceInTheFramesLayoutPass) {
    World world;
    GameObject* root = panel("Row", 300, 100);
    auto* g = root->addComponent<HorizontalLayoutGroup>();
    // Without forced expansion the children keep their preferred widths, so b's left edge is
    // simply a's width: 100 at first, 50 after the change.
    g->setChildForceExpandWidth(false);
    GameObject* a = panel("a", 10, 10, root);
    auto* ea = element(a, -1, 100, -1);
    GameObject* b = panel("b", 10, 10, root);
    element(b, -1, 100, -1);
    world.runFrame();
    EXPECT_FLOAT_EQ(placed(b).left, 100);

    ea->setPreferredWidth(50);
    EXPECT_FLOAT_EQ(placed(b).left, 100) << "not visible before the layout pass";
    // Setting the width only queues a rebuild; the count drops to zero once the next frame's
    // layout pass has consumed it.
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 1u);
    world.runFrame();
    EXPECT_FLOAT_EQ(placed(b).left, 50);
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);

    // A child moved by code (a tween, say) is not pulled back while nothing changes.
    b->rectTransform()->setAnchoredPosition({123, -40});
    world.runFrames(3);
    EXPECT_EQ(b->rectTransform()->anchoredPosition(), Vector2(123, -40));

    // Deactivating a child, resizing the group and adding a child are seen too.
    a->setActive(false);
    world.runFrame();
    // With a inactive, b becomes the first child and starts at 0, which also replaces the hand-set
    // position of 123.
    EXPECT_FLOAT_EQ(placed(b).left, 0);
    g->setChildAlignment(TextAnchor::UpperRight);
    world.runFrame();
    // Right alignment puts the spare width on the left: 300 - 100 = 200, and after the resize 500
    // - 100 = 400.
    EXPECT_FLOAT_EQ(placed(b).left, 200);
    root->rectTransform()->setSizeDelta({500, 100});
    world.runFrame();
    EXPECT_FLOAT_EQ(placed(b).left, 400);
    GameObject* c = panel("c", 10, 10, root);
    element(c, -1, 100, -1);
    world.runFrame();
    // Two children of 100 leave 300 spare of 500, so b starts at 300 and c follows at 400.
    EXPECT_FLOAT_EQ(placed(b).left, 300);
    EXPECT_FLOAT_EQ(placed(c).left, 400);
}

TEST(LayoutRebuild, NestedGroupsRebuildFromTheTopmostGroup) {
    World world;
    GameObject* outer = panel("Outer", 400, 100);
    auto* og = outer->addComponent<HorizontalLayoutGroup>();
    og->setChildForceExpandWidth(false);
    GameObject* inner = panel("Inner", 10, 100, outer);
    auto* ig = inner->addComponent<HorizontalLayoutGroup>();
    ig->setChildForceExpandWidth(false);
    GameObject* leaf = panel("Leaf", 10, 10, inner);
    auto* e = element(leaf, -1, 80, -1);
    GameObject* after = panel("After", 10, 10, outer);
    element(after, -1, 50, -1);
    world.runFrame();
    // The outer group sizes Inner from the preferred width that the inner group derives from Leaf,
    // replacing the 10 it was created with. Rebuilding the inner group alone would leave After at
    // 80 when the leaf grows to 120.
    EXPECT_FLOAT_EQ(placed(inner).width, 80);
    EXPECT_FLOAT_EQ(placed(after).left, 80);
    e->setPreferredWidth(120);  // the leaf's change reaches the outer group
    world.runFrame();
    EXPECT_FLOAT_EQ(placed(inner).width, 120);
    EXPECT_FLOAT_EQ(placed(after).left, 120);
}

}  // namespace

namespace {

// Reports a preferred width and keeps a version of its inputs.
class VersionedElement : public Component, public ILayoutElement {
public:
    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return -1; }
    // Counts each read, so a test can tell whether the layout code asked for the size again; the
    // counter is mutable because this getter is const.
    float preferredWidth() const override {
        ++reads;
        return width;
    }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return -1; }
    float preferredHeight() const override { return -1; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    // Stands in for the sizes when changes are looked for, so whoever alters width must also
    // change the version for it to be noticed.
    uint64_t layoutInputVersion() const override { return version; }
    float width = 40;
    uint64_t version = 1;
    mutable int reads = 0;
};

TEST(LayoutRebuild, VersionedElementsAreComparedByVersion) {
    World world;
    GameObject* root = panel("Row", 300, 100);
    root->addComponent<HorizontalLayoutGroup>()->setChildForceExpandWidth(false);
    GameObject* a = panel("a", 10, 10, root);
    auto* v = a->addComponent<VersionedElement>();
    GameObject* b = panel("b", 10, 10, root);
    element(b, -1, 10, -1);
    world.runFrame();
    EXPECT_FLOAT_EQ(placed(b).left, 40);
    // The first build may read the width several times, so the test compares against this baseline
    // instead of a fixed number.
    int readsAfterBuild = v->reads;
    world.runFrames(5);
    EXPECT_EQ(v->reads, readsAfterBuild) << "sizes not read while nothing changes";
    v->width = 70;  // same version: not noticed
    world.runFrame();
    EXPECT_FLOAT_EQ(placed(b).left, 40);
    // The new version makes the group pick up the width of 70 stored earlier, moving b from 40 to
    // 70.
    v->version = 2;
    world.runFrame();
    EXPECT_FLOAT_EQ(placed(b).left, 70);
}

}  // namespace
