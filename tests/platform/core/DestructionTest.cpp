/*
 * Checks how objects and components die, either deferred with destroy() or at once with
 * destroyImmediate(). The recorders write their callbacks into a shared journal, and weak Ref
 * handles show whether the target still exists. A deferred request takes effect only when a later
 * step of world.runFrame() carries it out, so those tests run a frame before looking at the
 * result. Raw pointers must not be used after that point, which is why the checks go through a Ref
 * taken beforehand.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::addRecorder;
using coretest::Journal;
using coretest::Recorder;

namespace {

using Events = std::vector<std::string>;

class DestructionTest : public ::testing::Test {
protected:
    // Declared before the world so that it is destroyed after it: recorders still alive when the
    // world ends can then write to a valid journal.
    Journal j;
    World world;
};

TEST_F(DestructionTest, DeferredDestroyKeepsObjectUntilTheDestructionPass) {
    GameObject* victim = GameObject::create("Victim");
    GameObject* child = GameObject::create("Child", victim);
    addRecorder(victim, j, "v");
    addRecorder(child, j, "c");
    // Taken while both objects live, since the raw pointers dangle once the frame below has
    // removed them.
    Ref<GameObject> victimRef(victim);
    Ref<Recorder> childComp(child->getComponent<Recorder>());

    GameObject* watcher = GameObject::create("Watcher");
    Recorder* w = addRecorder(watcher, j, "w");
    bool presentInLateUpdate = false;
    // One frame gets awake, enable and start out of the way, so after the clear the journal holds
    // only the frame under test.
    world.runFrame();
    j.clear();

    // The request is made in the middle of the update pass, and the Ref is read straight after it
    // to show that destroy() has removed nothing yet.
    w->onUpdate = [&](Recorder&) {
        destroy(victimRef.get());
        j.add(victimRef ? "victim present" : "victim gone");
    };
    struct Late : Component {
        std::function<void()> fn;
        void lateUpdate() override { fn(); }
    };
    // Runs later in the same frame than the update that asked for destruction, so it proves the
    // victim survives up to late update. The lambda captures locals by reference and must not be
    // called after this test body ends.
    watcher->addComponent<Late>()->fn = [&] { presentInLateUpdate = static_cast<bool>(victimRef); };
    world.runFrame();

    EXPECT_TRUE(presentInLateUpdate);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childComp);
    EXPECT_TRUE(victimRef == nullptr);
    int present = j.indexOf("victim present");
    ASSERT_GE(present, 0);
    // Disable of every enabled component first, then destroy.
    int vDisable = j.indexOf("v:disable"), cDisable = j.indexOf("c:disable");
    int vDestroy = j.indexOf("v:destroy"), cDestroy = j.indexOf("c:destroy");
    EXPECT_LT(present, vDisable);
    // The later of the two disables must come before the earlier of the two destroys. An order
    // such as v:disable, v:destroy, c:disable, c:destroy would fail.
    EXPECT_LT(std::max(vDisable, cDisable), std::min(vDestroy, cDestroy));
    EXPECT_GT(vDisable, j.indexOf("v:late")) << "destruction comes after late update";
    // Victim took its child along, which leaves Watcher as the only root.
    EXPECT_EQ(world.activeScene()->rootCount(), 1u);
}

TEST_F(DestructionTest, ImmediateDestroyHappensInsideTheCall) {
    GameObject* go = GameObject::create("A");
    addRecorder(go, j, "a");
    Ref<GameObject> ref(go);
    destroyImmediate(go);
    EXPECT_FALSE(ref);
    // No frame has run, so neither start nor update appears between enable and disable.
    EXPECT_EQ(j.events, (Events{"a:awake", "a:enable", "a:disable", "a:destroy"}));
}

TEST_F(DestructionTest, ComponentsThatNeverWokeGetNoCallbacks) {
    GameObject* go = GameObject::create("A");
    // Deactivated before the recorder is added, so that recorder never wakes and its destruction
    // stays silent.
    go->setActive(false);
    addRecorder(go, j, "a");
    Recorder* disabledAwake = nullptr;
    GameObject* other = GameObject::create("B");
    disabledAwake = addRecorder(other, j, "b");
    // This recorder has already woken, and its disable is wiped by the clear below. Destruction
    // then reports only b:destroy, because a disabled component is not disabled a second time.
    disabledAwake->setEnabled(false);
    j.clear();
    destroyImmediate(go);
    destroyImmediate(other);
    EXPECT_EQ(j.events, (Events{"b:destroy"}));
}

TEST_F(DestructionTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::create("A");
    Recorder* r = addRecorder(go, j, "a");
    Ref<Recorder> ref(r);
    destroy(r);
    EXPECT_TRUE(ref);
    world.runFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
    // One component remains although the test added only the recorder, so the count includes one
    // the object had from the start.
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(j.count("a:destroy"), 1);
}

TEST_F(DestructionTest, DestroyingTheTransformIsRefused) {
    LogCapture log;
    Log::setConsoleEnabled(false);
    GameObject* go = GameObject::create("A");
    Ref<Transform> t(go->transform());
    destroy(go->transform());
    destroyImmediate(go->transform());
    // Gives the deferred request its chance to act; without a frame the check on t would prove
    // nothing about destroy().
    world.runFrame();
    Log::setConsoleEnabled(true);
    EXPECT_TRUE(t);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot destroy a Transform"));
}

TEST_F(DestructionTest, RefsCompareAndConvert) {
    GameObject* go = GameObject::create("A");
    Recorder* r = addRecorder(go, j, "a");
    Ref<Recorder> a(r);
    // A Ref to a derived type converts to a Ref to its base, and both still compare equal.
    Ref<Component> base = a;
    Ref<Recorder> copy = a;
    Ref<Recorder> empty;
    EXPECT_TRUE(base == a);
    EXPECT_TRUE(copy == r);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_EQ(base.get(), static_cast<Component*>(r));
    // All three handles turn empty, although only the object was destroyed and none of them was
    // reset.
    destroyImmediate(go);
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(base == nullptr);
    EXPECT_EQ(copy.operator->(), nullptr);
}

TEST(RefLifetime, RefOutlivingItsWorldReadsEmpty) {
    Ref<GameObject> survivor;
    {
        World scoped;
        survivor = GameObject::create("B");
        EXPECT_TRUE(survivor);
    }
    EXPECT_FALSE(survivor);
}

TEST_F(DestructionTest, DestroyInsideOnDestroyOfAnotherObjectIsHandledInTheSamePass) {
    GameObject* first = GameObject::create("First");
    GameObject* second = GameObject::create("Second");
    addRecorder(second, j, "second");
    struct Chain : Component {
        Ref<GameObject> next;
        // Issues a new deferred request while the destruction pass is already running. A single
        // frame must still be enough to remove the second object.
        void onDestroy() override { destroy(next.get()); }
    };
    first->addComponent<Chain>()->next = second;
    Ref<GameObject> s(second);
    destroy(first);
    world.runFrame();
    EXPECT_FALSE(s);
}

}  // namespace
