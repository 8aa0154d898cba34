/*
 * Runs the script runner on a real World instead of a fake, through WorldRunnerHost. Each test
 * builds a small scene in code with two roots of the same name and a button that starts hidden,
 * then resolves paths or plays scripts against it. The scene's own component shows the button
 * after about a second of frames, which gives wait-for something to wait on. World and host live
 * as long as the fixture, so scripts played one after another share their state.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/World.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/headless/WorldRunnerHost.h"

using namespace engine;
using namespace engine::headless;

namespace {

// A missing object also gives false, so a test that means inactive must first check that the path
// resolves.
bool activeAt(const WorldRunnerHost& host, const ObjectPath& path) {
    GameObject* o = host.resolve(path);
    return o && o->activeInHierarchy();
}

// Shows its object after a delay of game time.
class ShowLater : public Component {
public:
    float at = 1.0f;
    float elapsed = 0;
    GameObject* target = nullptr;
    // Counts a fixed 1/60 s per update, whatever the frame length, so the delay is really a number
    // of updates; it fits the 1/60 s frame the fixture runs.
    void update() override {
        elapsed += 1.0f / 60.0f;
        if (target && elapsed >= at) target->setActive(true);
    }
};

struct Fixture {
    World world;
    std::shared_ptr<CodeSceneSource> scenes = std::make_shared<CodeSceneSource>();
    // Declared after world because members are built in order and the host is constructed from the
    // world.
    WorldRunnerHost host{world};

    Fixture() {
        // The scene is registered under the same path that loadScene is given below; the function
        // builds its objects when the scene loads.
        scenes->add("Assets/Scenes/Start.unity", [] {
            GameObject* canvas = GameObject::create("Canvas");
            GameObject::create("Title", canvas);
            GameObject* popup = GameObject::create("Start Button", canvas);
            popup->setActive(false);
            GameObject* twin = GameObject::create("Canvas");  // a second root of the same name
            GameObject::create("Only In Twin", twin);
            canvas->addComponent<ShowLater>()->target = popup;
        });
        world.setSceneSource(scenes);
        world.loadScene("Assets/Scenes/Start.unity");
        // One frame has already run when a test begins.
        world.runFrame(1.0 / 60);
    }

    // Plays a script on this fixture's world, starting from whatever state the previous one left.
    int play(const std::string& script, std::string* printed = nullptr) {
        std::istringstream in(script);
        std::ostringstream out;
        ScriptRunner runner(host, out, "");
        int code = runner.run(parseScript(in, "t.script"));
        if (printed) *printed = out.str();
        return code;
    }
};

}  // namespace

TEST(WorldRunnerHost, ResolvesPathsAcrossSameNamedRootsAndInactiveObjects) {
    Fixture f;
    EXPECT_EQ(f.host.activeSceneName(), "Start");
    ASSERT_NE(f.host.resolve({"Canvas", "Start Button"}), nullptr);
    EXPECT_FALSE(activeAt(f.host, {"Canvas", "Start Button"}));
    // The first Canvas has no such child, so the search has to go on to the second root and not
    // give up at the first matching name.
    EXPECT_NE(f.host.resolve({"Canvas", "Only In Twin"}), nullptr);
    EXPECT_EQ(f.host.resolve({"Canvas", "Nothing"}), nullptr);
    std::string dump = f.host.dump(nullptr);
    EXPECT_NE(dump.find("scene Start"), std::string::npos) << dump;
    // The leading spaces are part of the search text, so the dump must show the button as nested.
    EXPECT_NE(dump.find("    Start Button [inactive]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("ShowLater"), std::string::npos) << dump;
}

// Pooled copies share their names: a path names the one that is shown, so
// steps on it see and tap the visible copy, not a hidden earlier sibling.
TEST(WorldRunnerHost, SameNamedObjectsResolveToTheActiveOne) {
    Fixture f;
    GameObject* canvas = f.host.resolve({"Canvas"});
    ASSERT_NE(canvas, nullptr);
    // The hidden copy is created first, so taking simply the first match would return it.
    GameObject* hidden = GameObject::create("Effect", canvas);
    hidden->setActive(false);
    GameObject* shown = GameObject::create("Effect", canvas);
    GameObject::create("Star", shown);
    EXPECT_EQ(f.host.resolve({"Canvas", "Effect"}), shown);
    // Star exists only under the shown copy, so the choice between copies must also hold for a
    // name in the middle of a path.
    EXPECT_EQ(f.host.resolve({"Canvas", "Effect", "Star"}), shown->child(0));
    EXPECT_TRUE(activeAt(f.host, {"Canvas", "Effect"}));
    // With none shown, the first one.
    shown->setActive(false);
    // An inactive object is still returned, not null, so a step can report it as inactive and not
    // as missing.
    EXPECT_EQ(f.host.resolve({"Canvas", "Effect"}), hidden);
    EXPECT_FALSE(activeAt(f.host, {"Canvas", "Effect"}));
}

TEST(WorldRunnerHost, ScriptsRunOnTheWorldsVirtualTime) {
    Fixture f;
    std::string out;
    // The button appears after about 60 updates, well within the 2 s limit of 120 frames.
    EXPECT_EQ(f.play("expect-scene Start\nwait-for \"Canvas/Start Button\" 2\nexpect-active Canvas/Title\nquit\n", &out),
              kExitOk)
        << out;
    // The tolerance of 0.05 s is three frames. It covers the fixture's first frame and the
    // rounding of the component's float sum.
    EXPECT_NEAR(f.world.clock().unscaledTime(), 1.0, 0.05);
    // The quit step above ended only that script: this one still runs its check and fails on it.
    EXPECT_EQ(f.play("expect-scene Lobby\n", &out), kExitExpectationFailed);
    EXPECT_EQ(f.play("tap Canvas/Title\n", &out), kExitUnsupported);
}

TEST(WorldRunnerHost, QuitFromTheGameEndsTheScript) {
    Fixture f;
    std::string out;
    // The request comes before the script starts. Success shows that the check for a scene that
    // does not exist was never reached.
    f.world.quit();
    EXPECT_EQ(f.play("wait 10\nexpect-scene Nowhere\n", &out), kExitOk);
    EXPECT_NE(out.find("the application quit"), std::string::npos);
}
