/*
 * Builds one small object tree for each test and checks path lookup, component searches, sibling
 * order, change notifications and reparenting. Much of it turns on the difference between an
 * object's own active flag and its state in the hierarchy: A1 is switched off, so Deep below it
 * counts as inactive although its own flag is on. The markers carry numbers, which lets a search
 * result be compared as a plain list of ids. Tests move and activate objects freely because the
 * fixture is rebuilt every time.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

struct Marker : Component {
    int id = 0;
};
// Being derived from Marker, it is also found by searches for Marker, whereas a search for
// SpecialMarker skips plain markers.
struct SpecialMarker : Marker {};

class HierarchyTest : public ::testing::Test {
protected:
    // Root
    //   A            (Marker 1)
    //     A1         (inactive, SpecialMarker 2)
    //       Deep     (Marker 3)
    //   B            (Marker 4)
    void SetUp() override {
        // Creation order sets sibling order, so A comes before B. The expected id lists and names
        // below depend on it.
        root = GameObject::create("Root");
        a = GameObject::create("A", root);
        a1 = GameObject::create("A1", a);
        deep = GameObject::create("Deep", a1);
        b = GameObject::create("B", root);
        a->addComponent<Marker>()->id = 1;
        a1->addComponent<SpecialMarker>()->id = 2;
        deep->addComponent<Marker>()->id = 3;
        b->addComponent<Marker>()->id = 4;
        a1->setActive(false);
    }
    // Keeps the order of the search result, so comparisons also check the traversal order.
    static std::vector<int> ids(const std::vector<Marker*>& ms) {
        std::vector<int> out;
        for (auto* m : ms) out.push_back(m->id);
        return out;
    }

    World world;
    // Plain pointers into the world above; they dangle once a test destroys the object.
    GameObject *root, *a, *a1, *deep, *b;
};

TEST_F(HierarchyTest, FindByPathIncludesInactiveChildren) {
    EXPECT_EQ(root->findByPath("A/A1/Deep"), deep);
    EXPECT_EQ(root->findByPath("A/A1"), a1);
    EXPECT_EQ(root->findByPath("B"), b);
    // An empty path has no step to take and yields the starting object itself.
    EXPECT_EQ(root->findByPath(""), root);
    EXPECT_EQ(root->findByPath("A/Missing"), nullptr);
    EXPECT_EQ(root->findByPath("Deep"), nullptr) << "paths are relative, not searches";
    EXPECT_EQ(root->transform()->find("A/A1/Deep"), deep->transform());
    EXPECT_EQ(a->findChild("A1"), a1);
}

TEST_F(HierarchyTest, GlobalFindSeesOnlyActiveObjects) {
    EXPECT_EQ(GameObject::find("B"), b);
    EXPECT_EQ(GameObject::find("Deep"), nullptr);
    EXPECT_EQ(GameObject::find("Root/A"), a);
    // A leading slash is accepted and the path still starts at a scene root.
    EXPECT_EQ(GameObject::find("/Root/B"), b);
    EXPECT_EQ(GameObject::find("Root/A/A1/Deep"), nullptr);
    // Switching on A1 alone makes Deep findable, since Deep's own flag was never off.
    a1->setActive(true);
    EXPECT_EQ(GameObject::find("Deep"), deep);
}

TEST_F(HierarchyTest, FindInScenesCanIncludeInactiveObjects) {
    EXPECT_EQ(GameObject::findInScenes("Deep", true), deep);
    EXPECT_EQ(GameObject::findInScenes("Root/A/A1/Deep", true), deep);
    // With false the search treats inactive objects as GameObject::find does.
    EXPECT_EQ(GameObject::findInScenes("Root/A/A1/Deep", false), nullptr);
}

TEST_F(HierarchyTest, HierarchyChangesAreNotified) {
    struct Watch : Component {
        int parentChanged = 0, childrenChanged = 0;
        void onTransformParentChanged() override { ++parentChanged; }
        void onTransformChildrenChanged() override { ++childrenChanged; }
    };
    auto* onRoot = root->addComponent<Watch>();
    auto* onB = b->addComponent<Watch>();
    auto* onA = a->addComponent<Watch>();
    GameObject* extra = GameObject::create("Extra", root);  // root: +1
    a->setParent(b);                                         // root +1, b +1, a parent
    // A is B's only child at this point, so its index stays the same, yet the call still counts as
    // a change for B.
    a->setAsFirstSibling();                                  // b +1
    destroyImmediate(extra);                                 // root +1
    EXPECT_EQ(onRoot->childrenChanged, 3);
    EXPECT_EQ(onB->childrenChanged, 2);
    EXPECT_EQ(onA->parentChanged, 1);
    EXPECT_EQ(onRoot->parentChanged, 0);
}

TEST_F(HierarchyTest, ComponentsInChildrenRespectIncludeInactive) {
    EXPECT_EQ(ids(root->getComponentsInChildren<Marker>()), (std::vector<int>{1, 4}));
    EXPECT_EQ(ids(root->getComponentsInChildren<Marker>(true)), (std::vector<int>{1, 2, 3, 4}));
    // The starting object is subject to the filter too: A1 is inactive, so even its own marker is
    // passed over.
    EXPECT_EQ(a1->getComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(a1->getComponentInChildren<Marker>(true)->id, 2);
    EXPECT_EQ(root->getComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<SpecialMarker>(true)->id, 2);
    EXPECT_EQ(deep->getComponentInParent<SpecialMarker>(), nullptr);
    EXPECT_EQ(deep->getComponentInParent<SpecialMarker>(true)->id, 2);
    // The upward search begins at the object itself, so Deep's own marker 3 wins over marker 2 on
    // its parent.
    EXPECT_EQ(deep->getComponentInParent<Marker>(true)->id, 3);
    EXPECT_EQ(ids(a1->getComponents<Marker>()), (std::vector<int>{2}));
    // The string overload finds the component by its class name.
    EXPECT_EQ(deep->getComponent("Marker"), deep->getComponent<Marker>());
}

TEST_F(HierarchyTest, SiblingOrder) {
    GameObject* c = GameObject::create("C", root);
    auto names = [&] {
        std::string s;
        for (auto* ch : root->children()) s += ch->name() + " ";
        return s;
    };
    EXPECT_EQ(names(), "A B C ");
    a->setAsLastSibling();
    EXPECT_EQ(names(), "B C A ");
    EXPECT_EQ(a->siblingIndex(), 2);
    a->setAsFirstSibling();
    EXPECT_EQ(names(), "A B C ");
    c->setSiblingIndex(1);
    EXPECT_EQ(names(), "A C B ");
    // An index past the end is clamped: with three children, 99 puts C in the last place.
    c->setSiblingIndex(99);
    EXPECT_EQ(names(), "A B C ");
    GameObject* other = GameObject::create("Other");
    // Objects without a parent are ordered among the scene's roots, where Root holds index 0.
    EXPECT_EQ(other->siblingIndex(), 1);
    other->setAsFirstSibling();
    EXPECT_EQ(world.activeScene()->rootObjects().front(), other);
}

TEST_F(HierarchyTest, ReparentingKeepsWorldPlacementByDefault) {
    GameObject* p = GameObject::create("P");
    p->transform()->setLocalPosition({100, 50, 0});
    p->transform()->setLocalRotation(90);
    p->transform()->setLocalScale({2, 2, 1});
    GameObject* moving = GameObject::create("M");
    moving->transform()->setLocalPosition({10, 0, 0});

    moving->setParent(p);
    Vector3 w = moving->transform()->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 0, 1e-4);
    EXPECT_NEAR(moving->transform()->rotation(), 0, 1e-4);
    // The parent scales by 2, so keeping a world scale of 1 means the child's local scale was
    // halved.
    EXPECT_NEAR(moving->transform()->lossyScale().x, 1, 1e-4);
    // Local: rotate (10-100, 0-50) by -90 and halve it.
    EXPECT_NEAR(moving->transform()->localPosition().x, -25, 1e-4);
    // The offset (-90, -50) turned by -90° becomes (-50, 90), and half of that is (-25, 45).
    EXPECT_NEAR(moving->transform()->localPosition().y, 45, 1e-4);

    GameObject* kept = GameObject::create("K");
    kept->transform()->setLocalPosition({10, 0, 0});
    // Passing false keeps the local values, so the object jumps in the world: (10, 0) doubled is
    // (20, 0), turned it is (0, 20), and adding the parent's (100, 50) gives (100, 70).
    kept->setParent(p, false);
    EXPECT_EQ(kept->transform()->localPosition(), (Vector3{10, 0, 0}));
    Vector3 kw = kept->transform()->position();
    EXPECT_NEAR(kw.x, 100, 1e-4);  // 90° turns (20, 0) into (0, 20)
    EXPECT_NEAR(kw.y, 70, 1e-4);
}

TEST_F(HierarchyTest, ReparentingChangesActivationAndRefusesCycles) {
    LogCapture log;
    Log::setConsoleEnabled(false);
    // Deep is a descendant of A, so this would close a loop. The call logs an error and leaves A
    // under Root.
    a->setParent(deep);
    Log::setConsoleEnabled(true);
    EXPECT_EQ(a->parent(), root);
    EXPECT_TRUE(log.contains(LogLevel::Error, "setParent refused"));

    // Deep becomes active without a setActive() call, because only its former parent kept it
    // inactive.
    deep->setParent(b);
    EXPECT_TRUE(deep->activeInHierarchy());
    // A null parent turns the object into a root of the active scene.
    deep->setParent(nullptr);
    EXPECT_EQ(deep->parent(), nullptr);
    EXPECT_EQ(deep->scene(), world.activeScene());
    deep->setParent(a1);
    EXPECT_FALSE(deep->activeInHierarchy());
}

}  // namespace
