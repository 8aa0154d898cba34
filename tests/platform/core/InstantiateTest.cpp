/*
 * Copies object trees with instantiate() and checks what the copy shares with its original.
 * References to objects inside the copied tree must lead to the copied counterparts, while
 * references to objects outside stay as they are. The copy's components wake inside the call,
 * after the references have been adjusted, so awake() can rely on them. The journal shows which
 * callbacks ran and that the staged template stayed silent.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/base/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::addRecorder;
using coretest::Journal;
using coretest::Recorder;

namespace {

// Holds one reference of each kind that copying must handle: an object, a component, an object
// outside the tree and a list. A Ref field has to be passed to the visitor in visitRefs() to be
// re-pointed. seenInAwake is left out because awake() fills it.
struct Linker : Component {
    Ref<GameObject> inside;
    Ref<Recorder> insideComponent;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;
    int value = 0;
    Ref<GameObject> seenInAwake;
    // Keeps what the reference led to at wake time, so a re-pointing done too late would show up
    // as the template's label.
    void awake() override { seenInAwake = inside; }
    void visitRefs(RefVisitor& v) override {
        v(inside);
        v(insideComponent);
        v(outside);
        v(list);
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    // Restores the console even when a failed assertion leaves a test early.
    void TearDown() override { Log::setConsoleEnabled(true); }
    Journal j;
    World world;
};

TEST_F(InstantiateTest, DeepCopyRepointsInternalRefsAndWakesBeforeReturning) {
    GameObject* outsider = GameObject::create("Outsider");
    // The template lives in the staging area: it never wakes.
    GameObject* tpl = world.createStaged("Panel", true);
    GameObject* button = GameObject::createUI("Button", tpl);
    GameObject* label = GameObject::createUI("Label", button);
    // Its own flag is off and is copied along, so the copied label sleeps even under an active
    // parent.
    label->setActive(false);
    addRecorder(tpl, j, "panel");
    Recorder* labelRec = addRecorder(label, j, "label");
    auto* link = tpl->addComponent<Linker>();
    link->inside = label;
    link->insideComponent = labelRec;
    link->outside = outsider;
    // Mixes an inner and an outer target, so each list element must be decided separately.
    link->list = {button, outsider};
    link->value = 7;
    tpl->rectTransform()->setSizeDelta({300, 200});
    button->rectTransform()->setAnchoredPosition({12, 34});
    EXPECT_TRUE(j.events.empty());
    EXPECT_FALSE(link->hasAwoken());

    GameObject* host = GameObject::createUI("Host");
    // The host is active, so the copied panel wakes and enables before this call returns.
    GameObject* copy = instantiate(*tpl, host);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), host);
    EXPECT_EQ(copy->name(), "Panel");
    EXPECT_EQ(j.events, (std::vector<std::string>{"panel:awake", "panel:enable"}))
        << "inactive copied objects stay asleep";

    auto* l = copy->getComponent<Linker>();
    GameObject* copiedButton = copy->findByPath("Button");
    GameObject* copiedLabel = copy->findByPath("Button/Label");
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_FALSE(copiedLabel->activeSelf());
    EXPECT_EQ(l->value, 7);
    EXPECT_EQ(l->inside.get(), copiedLabel);
    EXPECT_EQ(l->seenInAwake.get(), copiedLabel) << "refs are re-pointed before awake";
    EXPECT_EQ(l->insideComponent.get(), copiedLabel->getComponent<Recorder>());
    EXPECT_EQ(l->outside.get(), outsider);
    EXPECT_EQ(l->list[0].get(), copiedButton);
    EXPECT_EQ(l->list[1].get(), outsider);
    EXPECT_EQ(link->inside.get(), label) << "the original is untouched";
    EXPECT_EQ(copiedButton->rectTransform()->anchoredPosition(), (Vector2{12, 34}));
    EXPECT_EQ(copy->rectTransform()->sizeDelta(), (Vector2{300, 200}));
    // The template has the same name, but the global search does not return staged objects.
    EXPECT_EQ(GameObject::find("Panel"), copy);

    world.runFrame();
    EXPECT_EQ(j.count("panel:start"), 1);
    EXPECT_EQ(j.count("label:awake"), 0);
    // First activation wakes the copied label; the frame before it did not.
    copiedLabel->setActive(true);
    EXPECT_EQ(j.count("label:awake"), 1);
}

TEST_F(InstantiateTest, CopyWithoutParentIsARootOfTheActiveScene) {
    GameObject* original = GameObject::create("Thing");
    original->transform()->setLocalPosition({1, 2, 3});
    GameObject* copy = instantiate(*original);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->scene(), world.activeScene());
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 3}));
    // Original and copy are both roots, hence two.
    EXPECT_EQ(world.activeScene()->rootCount(), 2u);
}

TEST_F(InstantiateTest, UncopyableComponentsAreLeftOutWithAnError) {
    struct Unique : Component {
        // The unique_ptr member deletes the implicit copy constructor, so this component cannot be
        // duplicated. The object itself is still copied, only without it.
        std::unique_ptr<int> data = std::make_unique<int>(1);
    };
    LogCapture log;
    Log::setConsoleEnabled(false);
    GameObject* original = GameObject::create("Original");
    original->addComponent<Unique>();
    GameObject* copy = instantiate(*original);
    EXPECT_EQ(copy->getComponent<Unique>(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot be copied"));
}

}  // namespace
