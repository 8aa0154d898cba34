/*
 * Pins down when components receive awake, enable, start, update, late update and disable.
 * Recorders append each callback to the journal, and the tests compare whole sequences, so a
 * missing, extra or misplaced call fails. Awake and enable happen directly inside the call that
 * adds or activates something, whereas start and the updates need world.runFrame(). Many tests
 * clear the journal after a setup frame so that only the step of interest is compared.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::addRecorder;
using coretest::Journal;
using coretest::Recorder;

namespace {

using Events = std::vector<std::string>;

class LifeCycleTest : public ::testing::Test {
protected:
    Journal j;  // outlives the world, whose end destroys the objects
    World world;
};

TEST_F(LifeCycleTest, AddingToActiveObjectWakesBeforeReturnAndStartsInNextFrame) {
    GameObject* go = GameObject::create("A");
    addRecorder(go, j, "a");
    EXPECT_EQ(j.events, (Events{"a:awake", "a:enable"}));
    world.runFrame();
    EXPECT_EQ(j.events, (Events{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
    world.runFrame();
    EXPECT_EQ(j.count("a:start"), 1);
    EXPECT_EQ(j.count("a:update"), 2);
}

TEST_F(LifeCycleTest, NothingRunsOnInactiveObjectsUntilActivated) {
    GameObject* parent = GameObject::create("P");
    GameObject* child = GameObject::create("C", parent);
    parent->setActive(false);
    // The child's own flag is on, but its inactive parent is enough to keep the recorder from
    // waking.
    Recorder* r = addRecorder(child, j, "c");
    world.runFrames(2);
    EXPECT_TRUE(j.events.empty());
    EXPECT_FALSE(r->hasAwoken());

    parent->setActive(true);
    EXPECT_EQ(j.events, (Events{"c:awake", "c:enable"}));
    world.runFrame();
    EXPECT_EQ(j.events, (Events{"c:awake", "c:enable", "c:start", "c:update", "c:late"}));
}

TEST_F(LifeCycleTest, DisabledComponentAwakesButNeitherEnablesNorStarts) {
    GameObject* go = GameObject::create("A");
    go->setActive(false);
    Recorder* r = addRecorder(go, j, "a");
    // Disabled before it has ever woken, so the activation below delivers awake without enable.
    r->setEnabled(false);
    go->setActive(true);
    world.runFrame();
    EXPECT_EQ(j.events, (Events{"a:awake"}));
    // Enabling writes a:enable at once, while start waits for the next frame and comes before its
    // first update.
    r->setEnabled(true);
    world.runFrame();
    EXPECT_EQ(j.events, (Events{"a:awake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(LifeCycleTest, CreatedDuringUpdateStartsSameFrameAfterCreatorAndUpdatesNextFrame) {
    GameObject* host = GameObject::create("Host");
    Recorder* creator = addRecorder(host, j, "host");
    world.runFrame();
    j.clear();
    creator->onUpdate = [&](Recorder& self) {
        addRecorder(GameObject::create("New"), j, "new");
        j.add("host:created");
        // Limits the creation to one frame; otherwise the second frame would add another object
        // and blur the expected sequence.
        self.onUpdate = nullptr;
    };
    world.runFrame();
    // The new component wakes inside the creator's update and starts later in the same frame. It
    // gets neither update nor late update until the next one.
    EXPECT_EQ(j.events, (Events{"host:update", "new:awake", "new:enable", "host:created", "new:start", "host:late"}));
    j.clear();
    world.runFrame();
    EXPECT_EQ(j.events, (Events{"host:update", "new:update", "host:late", "new:late"}));
}

TEST_F(LifeCycleTest, StartIsNeverRepeated) {
    Recorder* r = addRecorder(GameObject::create("A"), j, "a");
    world.runFrame();
    j.clear();
    r->setEnabled(false);
    world.runFrame();
    r->setEnabled(true);
    world.runFrame();
    // The frame spent disabled leaves no entry, and enabling again brings updates back without a
    // second start.
    EXPECT_EQ(j.events, (Events{"a:disable", "a:enable", "a:update", "a:late"}));
}

TEST_F(LifeCycleTest, DeactivationDisablesTheSubtreeAndKeepsChildFlags) {
    GameObject* root = GameObject::create("Root");
    GameObject* a = GameObject::create("A", root);
    GameObject* b = GameObject::create("B", root);
    GameObject* bInner = GameObject::create("BInner", b);
    addRecorder(root, j, "root");
    addRecorder(a, j, "a");
    Recorder* disabled = addRecorder(b, j, "b");
    addRecorder(bInner, j, "inner");
    disabled->setEnabled(false);
    // Gives A an own inactive flag before the whole tree is switched, so the test can tell it
    // apart from inherited inactivity.
    a->setActive(false);
    world.runFrame();
    j.clear();

    root->setActive(false);
    // Only components that were enabled and active report, parent before descendant: b was
    // disabled by hand and A was already off.
    EXPECT_EQ(j.events, (Events{"root:disable", "inner:disable"}));
    EXPECT_FALSE(bInner->activeInHierarchy());
    EXPECT_TRUE(bInner->activeSelf());
    world.runFrame();
    EXPECT_EQ(j.events.size(), 2u) << "nothing updates while inactive";

    j.clear();
    root->setActive(true);
    // Reactivation restores just what was running before. The disabled b stays quiet and, as a
    // plain component setting, does not hold back its child object BInner.
    EXPECT_EQ(j.events, (Events{"root:enable", "inner:enable"}));
    EXPECT_FALSE(a->activeInHierarchy()) << "child's own inactive flag is kept";
    EXPECT_EQ(j.count("a:awake"), 0);
}

TEST_F(LifeCycleTest, ExceptionInUpdateIsLoggedAndOtherComponentsStillRun) {
    LogCapture log;
    Log::setConsoleEnabled(false);
    Recorder* bad = addRecorder(GameObject::create("Bad"), j, "bad");
    addRecorder(GameObject::create("Good"), j, "good");
    // Throws on every update. The component is not shut off for it: its late update still runs in
    // the same frame, as does the other object's update.
    bad->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
    world.runFrame();
    Log::setConsoleEnabled(true);
    EXPECT_EQ(j.count("good:update"), 1);
    EXPECT_EQ(j.count("bad:late"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Exception in Recorder.update: boom"));
}

TEST_F(LifeCycleTest, UpdateOnlyForComponentsThatOverrideIt) {
    // Overrides no callback, so the frame has to pass over it and still update the recorder beside
    // it exactly once.
    struct Plain : Component {};
    GameObject* go = GameObject::create("A");
    go->addComponent<Plain>();
    addRecorder(go, j, "a");
    world.runFrame();
    EXPECT_EQ(j.count("a:update"), 1);
}

}  // namespace
