/*
 * Drives scene loading through a World whose scenes are built by functions registered with a
 * CodeSceneSource. loadScene only records a request; a later runFrame destroys the old scene,
 * builds and wakes the new one, and then starts and updates its objects. Recorders write their
 * callbacks into one shared journal, and the tests compare positions and counts in it to prove the
 * order. The operation returned by loadScene carries progress, status, error and result. Towards
 * the end a wrapping source adds a preparation step, which a real-time world waits for over
 * several frames and a manual one within a single frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "Recorder.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

using namespace engine;
using coretest::addRecorder;
using coretest::Journal;
using coretest::Recorder;

namespace {

using Events = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
    // Several tests provoke errors, so console output is off for all of them. A LogCapture still
    // receives the messages.
    void SetUp() override {
        source = std::make_shared<CodeSceneSource>();
        world.setSceneSource(source);
        Log::setConsoleEnabled(false);
    }
    void TearDown() override { Log::setConsoleEnabled(true); }

    // A scene with `count` root objects, each with a recorder "<prefix><i>".
    void addScene(const std::string& address, const std::string& prefix, int count) {
        // The builder runs later, inside runFrame, so the prefix and count are captured by value;
        // references would point at arguments that are gone by then.
        source->add(address, [this, prefix, count] {
            for (int i = 0; i < count; ++i)
                addRecorder(GameObject::create(prefix + std::to_string(i)), j, prefix + std::to_string(i));
        });
    }

    // Declared before the world and so destroyed after it: recorders keep a pointer to the journal
    // and may still write to it while the world is torn down.
    Journal j;
    World world;
    std::shared_ptr<CodeSceneSource> source;
};

TEST_F(SceneTest, LoadedSceneWakesEverythingBeforeAnyStartAndStartsBeforeAnyUpdate) {
    addScene("Assets/AutoBundles/Scenes/Lobby.unity", "o", 3);
    auto op = world.loadScene("Assets/AutoBundles/Scenes/Lobby.unity");
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->percentComplete(), 0.0f);
    EXPECT_TRUE(j.events.empty()) << "nothing happens inside the request";
    world.runFrame();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->status(), OperationStatus::Succeeded);
    EXPECT_EQ(op->percentComplete(), 1.0f);
    EXPECT_EQ(op->result(), world.activeScene());
    EXPECT_EQ(world.activeScene()->name(), "Lobby");

    // Three objects give two events each. An object is enabled right after its own awake, before
    // the next object wakes.
    Events first(j.events.begin(), j.events.begin() + 6);
    EXPECT_EQ(first, (Events{"o0:awake", "o0:enable", "o1:awake", "o1:enable", "o2:awake", "o2:enable"}));
    int lastStart = std::max({j.indexOf("o0:start"), j.indexOf("o1:start"), j.indexOf("o2:start")});
    int firstUpdate = std::min({j.indexOf("o0:update"), j.indexOf("o1:update"), j.indexOf("o2:update")});
    // This also proves that the start happened at all, since a missing event has index -1. In the
    // same way a missing update would make the check below fail.
    EXPECT_GE(j.indexOf("o0:start"), 6);
    EXPECT_LT(lastStart, firstUpdate);
}

TEST_F(SceneTest, ReplacementDestroysOldObjectsFirstAndKeepsPersistentOnes) {
    addScene("Scenes/First.unity", "first", 1);
    addScene("Scenes/Second.unity", "second", 1);
    world.loadScene("Scenes/First.unity");
    world.runFrame();
    GameObject* keeper = GameObject::create("Keeper");
    Recorder* keep = addRecorder(keeper, j, "keeper");
    dontDestroyOnLoad(keeper);
    // Objects made outside a build belong to the active scene, so this one has to go with it,
    // while the keeper has been moved to the persistent scene.
    GameObject* byCode = GameObject::create("ByCode");
    addRecorder(byCode, j, "bycode");
    Ref<GameObject> byCodeRef(byCode);
    EXPECT_EQ(byCode->scene(), world.activeScene());
    world.runFrame();
    j.clear();

    auto op = world.loadScene("Scenes/Second.unity");
    // Starts as true, so the check fails if the builder never runs.
    bool doneDuringAwake = true;
    // Registered again under the same address after the request, because the builder needs `op`.
    // This works since the source is read during the frame and not by loadScene.
    source->add("Scenes/Second.unity", [&] {
        Recorder* r = addRecorder(GameObject::create("second0"), j, "second0");
        (void)r;
        doneDuringAwake = op->isDone();
    });
    world.runFrame();

    EXPECT_FALSE(doneDuringAwake);
    // A Ref turns false once its object is destroyed, whereas the raw pointer must no longer be
    // used.
    EXPECT_FALSE(byCodeRef) << "objects created by code in the old scene go too";
    EXPECT_EQ(j.count("keeper:disable"), 0);
    EXPECT_EQ(keeper->scene(), world.persistentScene());
    EXPECT_TRUE(keep->isActiveAndEnabled());
    EXPECT_LT(j.indexOf("first0:destroy"), j.indexOf("second0:awake"));
    EXPECT_LT(j.indexOf("bycode:destroy"), j.indexOf("second0:awake"));
    EXPECT_LT(j.indexOf("first0:disable"), j.indexOf("first0:destroy"));
    EXPECT_EQ(world.activeScene()->name(), "Second");
    EXPECT_EQ(GameObject::find("Keeper"), keeper);
    EXPECT_EQ(GameObject::find("first0"), nullptr);
    ASSERT_NE(GameObject::find("second0"), nullptr);
    EXPECT_EQ(GameObject::create("Later")->scene(), world.activeScene());
}

TEST_F(SceneTest, ObjectsCreatedWhileTheOldSceneIsDestroyedGoWithIt) {
    struct Spawner : Component {
        Journal* j = nullptr;
        // Runs while the old scene is being taken down, so the new object joins a scene that is
        // already going. The replacement has to catch such latecomers too, or they would leak into
        // the next scene.
        void onDestroy() override {
            GameObject* late = GameObject::create("SpawnedInDestroy");
            coretest::addRecorder(late, *j, "spawned");
        }
    };
    // The journal pointer is set after addComponent, which is early enough because the component
    // reads it only in onDestroy.
    source->add("Scenes/A.unity", [this] { GameObject::create("S")->addComponent<Spawner>()->j = &j; });
    addScene("Scenes/B.unity", "b", 1);
    world.loadScene("Scenes/A.unity");
    world.runFrame();
    world.loadScene("Scenes/B.unity");
    world.runFrame();
    EXPECT_EQ(j.count("spawned:destroy"), 1);
    EXPECT_EQ(GameObject::find("SpawnedInDestroy"), nullptr);
    EXPECT_EQ(world.objectCount(), 2u) << "the staging root and b0";
}

TEST_F(SceneTest, FailedLoadReportsTheErrorAndKeepsTheOldScene) {
    LogCapture log;
    addScene("Scenes/First.unity", "first", 1);
    world.loadScene("Scenes/First.unity");
    world.runFrame();
    // An unknown address is accepted here and fails in the next frame. That failure is noticed
    // before anything of the old scene is destroyed.
    auto op = world.loadScene("Scenes/Missing.unity");
    std::string seenInCallback;
    // Added before completion, so it runs within the frame that finishes the load, with the error
    // already set.
    op->onCompleted([&](SceneLoadOperation& o) { seenInCallback = o.error(); });
    world.runFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->status(), OperationStatus::Failed);
    EXPECT_EQ(op->error(), "Scene not found: Scenes/Missing.unity");
    EXPECT_EQ(seenInCallback, op->error());
    EXPECT_EQ(op->result(), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "First");
    EXPECT_NE(GameObject::find("first0"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Scenes/Missing.unity"));
}

TEST_F(SceneTest, CallbackAddedAfterCompletionRunsInTheNextFrame) {
    addScene("Scenes/First.unity", "first", 1);
    auto op = world.loadScene("Scenes/First.unity");
    world.runFrame();
    ASSERT_TRUE(op->isDone());

    std::vector<std::string> calls;
    op->onCompleted([&](SceneLoadOperation&) {
        calls.push_back("late1");
        // Added while late callbacks run: waits for the frame after.
        op->onCompleted([&](SceneLoadOperation&) { calls.push_back("nested"); });
    });
    op->onCompleted([&](SceneLoadOperation& o) { calls.push_back(o.result() ? "late2:" + o.result()->name() : "late2"); });
    EXPECT_TRUE(calls.empty()) << "not inside the add call";

    // Runs the two callbacks that were waiting, in the order they were added. The nested one joins
    // during this pass and is held for the next frame, so callbacks that add callbacks cannot keep
    // one frame going forever.
    world.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"late1", "late2:First"}));
    world.runFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"late1", "late2:First", "nested"}));
    world.runFrames(3);
    EXPECT_EQ(calls.size(), 3u) << "each callback runs once";
}

TEST_F(SceneTest, BuildFailureLeavesNothingHalfCreated) {
    // The object exists before the exception leaves the builder, so the loader has to remove it,
    // and it passes the exception's text on in the error.
    source->add("Scenes/Broken.unity", [] {
        GameObject::create("Half");
        throw std::runtime_error("bad field");
    });
    auto op = world.loadScene("Scenes/Broken.unity");
    world.runFrame();
    EXPECT_EQ(op->status(), OperationStatus::Failed);
    EXPECT_NE(op->error().find("bad field"), std::string::npos);
    EXPECT_EQ(GameObject::find("Half"), nullptr);
}

TEST_F(SceneTest, PersistentObjectMadeDuringTheBuildWakesAndSurvives) {
    source->add("Scenes/Boot.unity", [this] {
        GameObject* host = GameObject::create("Host");
        addRecorder(host, j, "host");
        // Moves the object out of the scene that is still being built, before its awake has run.
        // The loader must nevertheless wake it, and only once.
        dontDestroyOnLoad(host);
    });
    addScene("Scenes/Next.unity", "next", 1);
    world.loadScene("Scenes/Boot.unity");
    world.runFrame();
    world.loadScene("Scenes/Next.unity");
    world.runFrame();
    EXPECT_EQ(j.count("host:awake"), 1);
    // One update for each of the two frames, the second of which replaces the scene that built the
    // host.
    EXPECT_EQ(j.count("host:update"), 2);
    EXPECT_EQ(j.count("host:destroy"), 0);
}

TEST_F(SceneTest, PersistenceOfANonRootWarnsAndDoesNothing) {
    LogCapture log;
    GameObject* root = GameObject::create("Root");
    GameObject* child = GameObject::create("Child", root);
    dontDestroyOnLoad(child);
    // The child is neither detached from its parent nor moved to the persistent scene on its own.
    EXPECT_EQ(child->parent(), root);
    EXPECT_EQ(root->scene(), world.activeScene());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Child"));
}

TEST_F(SceneTest, RoutinePollingTheLoadSeesDoneAfterTheNewSceneStarted) {
    addScene("Scenes/Next.unity", "next", 1);
    GameObject* host = GameObject::create("Host");
    // Without this the replacement would destroy the host, and the routine waiting for the load
    // along with it.
    dontDestroyOnLoad(host);
    struct Poller : Component {
        Journal* j = nullptr;
        std::shared_ptr<SceneLoadOperation> op;
        Routine run() {
            co_await op;
            j->add("poller:done");
        }
    };
    auto* p = host->addComponent<Poller>();
    p->j = &j;
    // Has to be set before the routine starts, because the body awaits `op` at once.
    p->op = world.loadScene("Scenes/Next.unity");
    p->startRoutine(p->run());
    world.runFrame();
    EXPECT_LT(j.indexOf("next0:start"), j.indexOf("poller:done"));
    // Rules out a missing start, whose index of -1 would satisfy the comparison above.
    EXPECT_GE(j.indexOf("next0:start"), 0);
}

// A source whose scenes need preparing first; the test says when it is ready.
struct PreparedScenes : SceneSource {
    // Becomes ready either when the test sets isReady or when the world calls wait(). The counters
    // tell which of these happened and how often the world reported the end.
    struct Preparation : ScenePreparation {
        bool isReady = false;
        float shown = 0.25f;
        int waits = 0, finishes = 0;
        float progress() const override { return isReady ? 1.0f : shown; }
        bool ready() const override { return isReady; }
        void wait() override {
            ++waits;
            isReady = true;
        }
        void finished() override { ++finishes; }
    };
    std::shared_ptr<CodeSceneSource> inner;
    // Shares ownership of each preparation, so a test can find it by address and read its counters
    // even after the world has let go of it.
    std::map<std::string, std::shared_ptr<Preparation>> made;
    std::shared_ptr<ScenePreparation> prepare(const std::string& address) override {
        // Throws before anything is stored, so this address never gets an entry in `made`.
        if (address == "Scenes/Throws.unity") throw std::runtime_error("no index");
        return made[address] = std::make_shared<Preparation>();
    }
    SceneContent read(const std::string& address) override { return inner->read(address); }
};

// On real time the frames go on while a load is prepared: the old scene
// stays, the load shows its preparation's progress, a later request waits
// behind it; once ready both are read in request order and the preparations
// are told they are done.
TEST_F(SceneTest, OnRealTimeALoadWaitsForItsPreparationOverFramesInOrder) {
    World live(ClockMode::RealTime);
    auto prepared = std::make_shared<PreparedScenes>();
    prepared->inner = source;
    live.setSceneSource(prepared);
    addScene("Scenes/First.unity", "first", 1);
    addScene("Scenes/Second.unity", "second", 1);
    auto first = live.loadScene("Scenes/First.unity");
    auto second = live.loadScene("Scenes/Second.unity");
    live.runFrames(3);
    EXPECT_FALSE(first->isDone());
    EXPECT_FALSE(second->isDone()) << "behind the first";
    EXPECT_EQ(first->percentComplete(), 0.25f);
    EXPECT_EQ(j.count("first0:awake"), 0);
    // The second load becomes ready first, to show that it cannot overtake the one requested
    // before it.
    prepared->made["Scenes/Second.unity"]->isReady = true;
    live.runFrame();
    EXPECT_FALSE(second->isDone()) << "still behind the first";
    prepared->made["Scenes/First.unity"]->isReady = true;
    // Both loads complete in this one frame: the first scene is built and woken, then replaced by
    // the second.
    live.runFrame();
    ASSERT_TRUE(first->isDone() && second->isDone());
    EXPECT_LT(j.indexOf("first0:awake"), j.indexOf("second0:awake"));
    EXPECT_EQ(live.activeScene()->name(), "Second");
    EXPECT_EQ(prepared->made["Scenes/First.unity"]->waits, 0) << "never blocks a real-time frame";
    EXPECT_EQ(prepared->made["Scenes/First.unity"]->finishes, 0) << "the loaded handlers of this frame may use it";
    // finished() comes one frame after the build, so what was prepared stays usable for the rest
    // of the loading frame.
    live.runFrame();
    EXPECT_EQ(prepared->made["Scenes/First.unity"]->finishes, 1);
    EXPECT_EQ(prepared->made["Scenes/Second.unity"]->finishes, 1);
}

// On a manual clock the next frame waits for the preparation, so the frames
// of a scripted run do not depend on the machine; a preparation that throws
// only logs, and so does a failed read, which still finishes the preparation.
TEST_F(SceneTest, OnAManualClockTheNextFrameWaitsForThePreparation) {
    LogCapture log;
    auto prepared = std::make_shared<PreparedScenes>();
    prepared->inner = source;
    world.setSceneSource(prepared);
    addScene("Scenes/First.unity", "first", 1);
    addScene("Scenes/Throws.unity", "thrown", 1);
    auto op = world.loadScene("Scenes/First.unity");
    world.runFrame();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->status(), OperationStatus::Succeeded);
    // The frame blocked in wait() once, which made the preparation ready, and then read the scene
    // straight away.
    EXPECT_EQ(prepared->made["Scenes/First.unity"]->waits, 1);

    // The preparation is requested inside loadScene, so its exception is caught and logged there,
    // before any frame runs. The load goes on without one.
    auto thrown = world.loadScene("Scenes/Throws.unity");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Scene preparation failed: Scenes/Throws.unity: no index"));
    world.runFrame();
    EXPECT_EQ(thrown->status(), OperationStatus::Succeeded) << "read as it is";
    EXPECT_EQ(prepared->made["Scenes/First.unity"]->finishes, 1) << "a frame after its scene was built";

    // Here the preparation is made normally and the read fails. The preparation must still be told
    // that it is finished, in the frame after the failure.
    auto missing = world.loadScene("Scenes/Missing.unity");
    world.runFrame();
    EXPECT_EQ(missing->status(), OperationStatus::Failed);
    EXPECT_EQ(missing->error(), "Scene not found: Scenes/Missing.unity");
    world.runFrame();
    EXPECT_EQ(prepared->made["Scenes/Missing.unity"]->finishes, 1);
}

// Everything up to the last slash and from the last dot on is dropped, so "Scenes/Pre.Game.json"
// keeps its inner dot. A missing folder or extension is fine.
TEST(SceneName, IsTheFileNameWithoutExtension) {
    struct Row {
        const char* address;
        const char* name;
    };
    for (Row r : {Row{"Assets/AutoBundles/Scenes/Lobby.unity", "Lobby"}, Row{"InGame.unity", "InGame"},
                  Row{"Scenes/Pre.Game.json", "Pre.Game"}, Row{"Scenes/NoExt", "NoExt"}})
        EXPECT_EQ(sceneNameFromAddress(r.address), r.name) << r.address;
}

}  // namespace
