// The recovery gate in a headless world: the boot's wait, the panel it builds
// over an unreadable save, and its buttons tapped through injected input.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/headless/WorldRunnerHost.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/HeadlessInput.h"
#include "persistence/FaultyFileLayer.h"
#include "persistence/LocalSaveRecoveryGate.h"
#include "persistence/UserDataManger.h"
#include "persistence/SaveStoreFixture.h"

namespace {

using Gate = LocalSaveRecoveryGate;
namespace fs = std::filesystem;

// Stands for the boot: waits on the gate and notes when it ended.
class BootProbe : public engine::Component {
public:
    // The wait runs as a routine, so `done` stays false while `Run` is suspended in
    // `WaitUntilReady` and turns true in the frame that resumes it. Tests read `done` to tell
    // whether the boot got past the gate.
    void start() override { startRoutine(Run()); }
    engine::Routine Run() {
        co_await Gate::WaitUntilReady();
        done = true;
    }
    bool done = false;
};

// Fixture for the gate tests. A test prepares the save folder, calls `boot` to start the waiting
// probe and run frames, then presses buttons with `tap` and looks at the panel, the files and the
// log. Parts of the panel are looked up by path each time they are needed.
class RecoveryGateTest : public SaveStoreTest {
protected:
    // The asset catalogue is global and outlives a fixture, so it is reset here and again in the
    // destructor. The hook updates it in the Routines pass of each frame, so asset loads can
    // progress while a test runs frames.
    RecoveryGateTest() : host(world) {
        engine::AssetCatalogue::global().reset();
        world.addPassHook(engine::FramePass::Routines, [] { engine::AssetCatalogue::global().update(); });
        engine::HeadlessInput::install(host);
    }
    ~RecoveryGateTest() override { engine::AssetCatalogue::global().reset(); }

    // A main file that does not decrypt, and no backup: the store blocks.
    void plantUnreadableSave() {
        // A fixed pattern instead of random bytes: byte i is i * 37 + 11 cut to 8 bits, so byte 0
        // is 11 and byte 7 is 270 - 256 = 14. Each run plants the same file, and tests compare it
        // byte for byte afterwards.
        engine::Bytes junk(48);
        for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<uint8_t>(i * 37 + 11);
        writeBytes(mainPath(), junk);
    }

    // Plant the save before calling this, since the probe starts waiting within these frames. The
    // world owns the probe; `probe` is a plain pointer to it.
    void boot(int frames = 10) {
        probe = engine::GameObject::create("Boot")->addComponent<BootProbe>();
        frame(frames);
    }
    // Each frame advances a fixed 1/60 s, so `boot(60)` covers one simulated second whatever the
    // machine's speed.
    void frame(int n = 1) { world.runFrames(n, 1.0 / 60.0); }

    // Searches afresh on each call and gives null once the gate is gone, so a test can go on
    // asking after a press that removed the panel.
    static engine::GameObject* gateObject() { return engine::GameObject::findInScenes(Gate::ObjectName, true); }
    static engine::GameObject* part(const std::string& path) {
        engine::GameObject* root = gateObject();
        return root ? root->findByPath(path) : nullptr;
    }
    // A missing object or text yields a marker naming the path, so a failed comparison says what
    // was absent instead of dereferencing null.
    static std::string textOf(const std::string& path) {
        engine::GameObject* o = part(path);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    static Gate* gate() {
        engine::GameObject* root = gateObject();
        return root ? root->getComponent<Gate>() : nullptr;
    }
    // Tests check the outcome straight after this call without another `frame()`, so the press has
    // to be handled inside it. A failed ASSERT here returns from `tap` alone; the calling test
    // carries on with the failure recorded.
    void tap(const std::string& button) {
        auto r = host.tap({Gate::ObjectName, button});
        ASSERT_EQ(r.kind, engine::headless::ActionResult::Kind::Done) << r.message;
    }
    std::vector<fs::path> recoveryFolders() const {
        std::vector<fs::path> out;
        // `rfind(prefix, 0) == 0` is a starts-with test. Just the direct children of the data
        // folder are looked at, in no particular order.
        for (auto& e : fs::directory_iterator(dir.path()))
            if (e.is_directory() && e.path().filename().string().rfind(LocalSaveStore::RecoveryFolderPrefix, 0) == 0)
                out.push_back(e.path());
        return out;
    }
    // Counts log texts that begin with the tag. The space at its end keeps a longer tag with the
    // same beginning from being counted.
    size_t blockedLines() const {
        size_t n = 0;
        for (const auto& t : log.texts())
            if (t.rfind("LOCAL_SAVE_BLOCKED ", 0) == 0) ++n;
        return n;
    }

    // Declared ahead of `world` so the size is set before the world is built and restored after it
    // is gone. `host` refers to `world` and therefore comes after it.
    engine::ScopedScreenSize screen{{1080, 1920}};
    engine::World world;
    engine::headless::WorldRunnerHost host;
    BootProbe* probe = nullptr;
};

TEST_F(RecoveryGateTest, AHealthySaveEndsTheWaitAtOnceWithoutPanelOrFont) {
    // Not `boot()`, which would run ten frames: the wait has to end within a single one.
    probe = engine::GameObject::create("Boot")->addComponent<BootProbe>();
    frame();
    EXPECT_TRUE(probe->done);
    EXPECT_TRUE(LocalSaveStore::Ready());
    EXPECT_TRUE(log.contains("LOCAL_SAVE_CREATED"));
    EXPECT_EQ(gateObject(), nullptr);
    EXPECT_EQ(engine::AssetCatalogue::global().referenceCount(Gate::FontAddress), 0);
    EXPECT_EQ(engine::AssetCatalogue::global().fileReadCount(Gate::FontAddress), 0);
}

TEST_F(RecoveryGateTest, AnUnreadableSaveHoldsTheBootBehindTheFullPanel) {
    plantUnreadableSave();
    const engine::Bytes before = readBytes(mainPath());
    // Set before the boot, because the gate asks for its font while it builds the panel.
    engine::AssetCatalogue::global().setFailure(Gate::FontAddress, "test: the font cannot be read");
    boot(60);
    EXPECT_FALSE(probe->done);
    EXPECT_FALSE(LocalSaveStore::Ready());
    ASSERT_NE(gate(), nullptr);

    EXPECT_EQ(textOf("Title"), "存档暂时无法读取");
    EXPECT_EQ(textOf("Message"), "原有进度已保留。\n请重试，或退出后再进入游戏。\n\n只有确认重新开始，才会建立新进度。");
    EXPECT_EQ(textOf("Retry/RetryLabel"), "重试");
    EXPECT_EQ(textOf("Quit/QuitLabel"), "退出游戏");
    EXPECT_EQ(textOf("Reset/ResetLabel"), "保留旧档并重新开始");
    // The gate's own references must be the very components found by path, not others showing
    // equal text.
    EXPECT_EQ(gate()->message.get(), part("Message")->getComponent<engine::Text>());
    EXPECT_EQ(gate()->resetLabel.get(), part("Reset/ResetLabel")->getComponent<engine::Text>());

    // Above everything, scaled against 540 x 960 (x2 on this screen), the panel over the whole screen.
    auto* canvas = gateObject()->getComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 32000);
    // 1080 / 540 and 1920 / 960 both give 2, so one canvas unit is two pixels in the corner checks
    // below.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // Corners 0 and 2 are opposite ones, lower left and upper right, with y growing upwards.
    auto corners = part("Panel")->rectTransform()->getWorldCorners();
    EXPECT_NEAR(corners[0].x, 0, 0.01);
    EXPECT_NEAR(corners[0].y, 0, 0.01);
    EXPECT_NEAR(corners[2].x, 1080, 0.01);
    EXPECT_NEAR(corners[2].y, 1920, 0.01);
    // The reset button: 430 x 60 canvas units, 275 below the centre.
    auto reset = part("Reset")->rectTransform()->getWorldCorners();
    // The centre is at y = 960, and 275 units are 550 pixels, which puts the button's middle at
    // 410. Its width is 860 pixels.
    EXPECT_NEAR((reset[0].y + reset[2].y) / 2, 960 - 2 * 275, 0.01);
    EXPECT_NEAR(reset[2].x - reset[0].x, 2 * 430, 0.01);

    // No event system in the scene: the gate brings its own. The font at the
    // address does not load: the built-in one is used.
    ASSERT_NE(part("Events"), nullptr);
    EXPECT_NE(part("Events")->getComponent<engine::EventSystem>(), nullptr);
    EXPECT_TRUE(part("Title")->getComponent<engine::Text>()->font()->isFallback());

    // The boot ran 60 frames, enough for a repeated check to add log lines or touch the file.
    EXPECT_EQ(readBytes(mainPath()), before);
    EXPECT_EQ(blockedLines(), 1u);  // Prepare is not repeated on its own
}

// Nothing of the boot screen shows through the gate (its panel lets 2 %
// through), and its buttons are the UI kit's rounded ones in the button colour.
TEST_F(RecoveryGateTest, ThePanelHidesTheScreenBelowAndItsButtonsAreRounded) {
    auto renderer = engine::Renderer::createHeadless(1080, 1920);
    engine::UIRenderer::of(world).attachRenderer(renderer.get());
    engine::GameObject* boot = engine::GameObject::createUI("BootScreen");
    // Below the gate's 32000, so the white image lies under the panel.
    boot->addComponent<engine::Canvas>()->setSortingOrder(2000);
    engine::GameObject* white = engine::GameObject::createUI("White", boot);
    // Anchors from 0 to 1 with no size delta stretch the image over its whole parent. White is the
    // hardest case: seen through 2 %, it would lift the red channel from 20 to about 25, beyond
    // the tolerance of 2 used below.
    white->rectTransform()->setAnchorMin({0, 0});
    white->rectTransform()->setAnchorMax({1, 1});
    white->rectTransform()->setSizeDelta({0, 0});
    white->addComponent<engine::Image>()->setColor(engine::Color::white());

    plantUnreadableSave();
    // The local `boot` hides the fixture's method, hence `this->`.
    this->boot(60);
    ASSERT_NE(gate(), nullptr);
    frame();
    const engine::PixelBuffer px = renderer->readPixels();
    const engine::Color32 panel{20, 26, 46, 255};  // RGB 0.08, 0.1, 0.18
    // The differences are taken as int, so 20 - 22 is -2 and does not wrap. Alpha is not compared.
    auto near = [](engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
    };
    // Near the lower left corner, the top edge and the right edge. The reset button spans x from
    // 110 to 970, so none of these points falls on it.
    for (engine::Vector2 p : {engine::Vector2{40, 40}, engine::Vector2{540, 1880}, engine::Vector2{1040, 960}})
        EXPECT_TRUE(near(px.atScreen(int(p.x), int(p.y)), panel)) << "the screen below shows at " << p.x << "," << p.y;

    for (const char* name : {"Retry", "Quit", "Reset"}) {
        SCOPED_TRACE(name);
        const auto c = part(name)->rectTransform()->getWorldCorners();
        // Three pixels in from the corner on both axes: a square button would cover this point,
        // while a rounded one leaves the panel visible.
        const engine::Color32 corner = px.atScreen(int(c[0].x) + 3, int(c[0].y) + 3);
        // Halfway along the lower edge, where rounding takes nothing away, so ten pixels up is
        // inside the button.
        const engine::Color32 middle = px.atScreen(int((c[0].x + c[2].x) / 2), int(c[0].y) + 10);
        EXPECT_TRUE(near(corner, panel)) << "square corner: (" << int(corner.r) << "," << int(corner.g) << ","
                                         << int(corner.b) << ")";
        EXPECT_FALSE(near(middle, panel));
        EXPECT_GT(middle.b, middle.r);  // the button colour, blue over red
    }
    // The renderer is local to this test and dies before the fixture's world, so it is detached
    // first.
    engine::UIRenderer::of(world).attachRenderer(nullptr);
}

TEST_F(RecoveryGateTest, OnlyTheSecondRestartPressSetsTheOldSaveAsideAndStartsOver) {
    plantUnreadableSave();
    const engine::Bytes before = readBytes(mainPath());
    boot();

    tap("Reset");
    // Several frames pass so that a restart wrongly begun by the first press would have time to
    // show.
    frame(5);
    EXPECT_TRUE(gate()->confirming);
    EXPECT_EQ(textOf("Message"), "重新开始后将从初始进度游玩。\n旧存档会另行保留，但不保证能恢复。\n\n确定要重新开始吗？");
    EXPECT_EQ(textOf("Reset/ResetLabel"), "确认重新开始");
    EXPECT_TRUE(recoveryFolders().empty());
    EXPECT_EQ(readBytes(mainPath()), before);
    EXPECT_FALSE(LocalSaveStore::Ready());
    EXPECT_FALSE(probe->done);

    tap("Reset");
    // Gone in the frame of the press: the store was ready after the restart.
    EXPECT_EQ(gateObject(), nullptr);
    EXPECT_TRUE(probe->done);
    EXPECT_TRUE(LocalSaveStore::Ready());
    auto folders = recoveryFolders();
    ASSERT_EQ(folders.size(), 1u);
    // The old file keeps its name inside the recovery folder and must match the planted bytes
    // exactly, while a new valid file takes its place at the main path.
    EXPECT_EQ(readBytes((folders[0] / LocalSaveStore::MainFileName).string()), before);
    EXPECT_NO_THROW(LocalSaveStore::Validate(LocalSaveStore::NewSettings(mainPath()), true));
    EXPECT_TRUE(log.contains("LOCAL_SAVE_CREATED"));
}

TEST_F(RecoveryGateTest, RetryCancelsTheConfirmationAndChecksAgain) {
    plantUnreadableSave();
    boot();
    tap("Reset");
    ASSERT_TRUE(gate()->confirming);
    // Taken after the first press, so the later difference counts what Retry alone caused.
    const size_t blockedBefore = blockedLines();

    tap("Retry");
    frame(2);
    EXPECT_FALSE(gate()->confirming);
    EXPECT_EQ(textOf("Reset/ResetLabel"), "保留旧档并重新开始");
    // The body is left as it was.
    EXPECT_EQ(textOf("Message"), "重新开始后将从初始进度游玩。\n旧存档会另行保留，但不保证能恢复。\n\n确定要重新开始吗？");
    EXPECT_EQ(blockedLines(), blockedBefore + 1);  // one more Prepare, failed again
    ASSERT_NE(gate(), nullptr);
    EXPECT_FALSE(probe->done);

    // The confirmation starts afresh: one press does not restart.
    tap("Reset");
    frame(2);
    EXPECT_TRUE(gate()->confirming);
    EXPECT_TRUE(recoveryFolders().empty());
    EXPECT_FALSE(LocalSaveStore::Ready());
}

TEST_F(RecoveryGateTest, ASuccessfulRetryRemovesThePanelInTheFrameOfThePressAndKeepsTheProgress) {
    plantUnreadableSave();
    boot();
    ASSERT_NE(gate(), nullptr);
    // The player fixed what blocked the save (here: a readable file again).
    plant(LocalSaveStore::MainFileName, versioned(7));
    frame(3);
    ASSERT_NE(gate(), nullptr);  // nothing is checked until asked

    tap("Retry");
    EXPECT_EQ(gateObject(), nullptr);
    EXPECT_TRUE(probe->done);
    EXPECT_TRUE(LocalSaveStore::Ready());
    // Level 7 comes from the planted file, which shows that the retry read it and did not create a
    // new save.
    EXPECT_EQ(readDoc(LocalSaveStore::MainFileName).load<int32_t>("CurLevel"), 7);
    EXPECT_TRUE(recoveryFolders().empty());
}

TEST_F(RecoveryGateTest, QuitEndsTheApplicationAndTouchesNoFile) {
    // Must exist before the boot: the gate adds its own `Events` part when the scene has no event
    // system.
    engine::GameObject::create("EventSystem")->addComponent<engine::EventSystem>();
    plantUnreadableSave();
    const engine::Bytes before = readBytes(mainPath());
    const auto filesBefore = names();
    boot();
    EXPECT_EQ(part("Events"), nullptr);  // the scene's event system serves

    tap("Quit");
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(names(), filesBefore);
    EXPECT_EQ(readBytes(mainPath()), before);
    EXPECT_FALSE(LocalSaveStore::Ready());
}

TEST_F(RecoveryGateTest, AFailedRestartKeepsThePanelAndAFurtherPressTriesAgain) {
    // A folder where the main file belongs: unreadable, and it cannot be copied aside.
    fs::create_directories(mainPath());
    boot();
    ASSERT_NE(gate(), nullptr);

    tap("Reset");
    tap("Reset");
    frame(2);
    ASSERT_NE(gate(), nullptr);
    EXPECT_FALSE(LocalSaveStore::Ready());
    EXPECT_FALSE(probe->done);
    EXPECT_TRUE(LocalSaveStore::LastError().has_value());
    EXPECT_EQ(textOf("Message"), "正在保留旧档并创建新进度。\n若未能完成，可重试或退出。");
    EXPECT_EQ(textOf("Reset/ResetLabel"), "确认重新开始");
    EXPECT_TRUE(fs::is_directory(mainPath()));

    // Still confirming: the next press asks for the restart again.
    ASSERT_TRUE(gate()->confirming);
    // `fs::remove` deletes a folder only when it is empty, which this one still is. With the
    // obstacle gone, a single press is enough because the confirmation survived the failure.
    fs::remove(mainPath());
    tap("Reset");
    EXPECT_EQ(gateObject(), nullptr);
    EXPECT_TRUE(LocalSaveStore::Ready());
    EXPECT_TRUE(probe->done);
}

TEST_F(RecoveryGateTest, TheFontAtItsAddressIsUsedAndReleasedWhenTheGateEnds) {
    TempFolder assets("velmora_gate_assets");
    const fs::path fontFile = assets.path() / "AutoBundles/Font/SourceHanSerifCN-SemiBold-7.otf";
    fs::create_directories(fontFile.parent_path());
    // The built-in font's file is copied to the address, so it surely loads; the source path then
    // tells the two apart.
    fs::copy_file(engine::TrueTypeFont::fallback()->source().path, fontFile);
    engine::ScopedSetting root("assets.root", assets.path().string());
    // The fixture's constructor reset the catalogue before this root was set, so it is reset again
    // under the new one.
    engine::AssetCatalogue::global().reset();

    plantUnreadableSave();
    boot();
    ASSERT_NE(gate(), nullptr);
    auto font = part("Message")->getComponent<engine::Text>()->font();
    EXPECT_FALSE(font->isFallback());
    EXPECT_EQ(fs::path(font->source().path), fontFile);
    // One reference while the panel is up, and none once the gate has ended.
    EXPECT_EQ(engine::AssetCatalogue::global().referenceCount(Gate::FontAddress), 1);

    tap("Reset");
    tap("Reset");
    EXPECT_TRUE(probe->done);
    EXPECT_EQ(engine::AssetCatalogue::global().referenceCount(Gate::FontAddress), 0);
}

TEST_F(RecoveryGateTest, AFileAtTheFontAddressThatIsNoFontFallsBackToTheBuiltInFont) {
    TempFolder assets("velmora_gate_assets");
    const fs::path fontFile = assets.path() / "AutoBundles/Font/SourceHanSerifCN-SemiBold-7.otf";
    fs::create_directories(fontFile.parent_path());
    // The file exists and can be read, but its content is no font. This differs from the injected
    // failure in the full panel test, where the reading itself fails.
    writeBytes(fontFile.string(), engine::Bytes(64, 0x5a));
    engine::ScopedSetting root("assets.root", assets.path().string());
    engine::AssetCatalogue::global().reset();

    plantUnreadableSave();
    boot();
    ASSERT_NE(gate(), nullptr);
    EXPECT_TRUE(part("Title")->getComponent<engine::Text>()->font()->isFallback());
    EXPECT_EQ(textOf("Title"), "存档暂时无法读取");
}

}  // namespace

// A write that fails during play (here a full disk) puts the same panel up
// over the running game; it stays until a retry finds
// the store writable, and the values stored before stay as they were.
TEST_F(RecoveryGateTest, AWriteThatFailsDuringPlayPutsThePanelUpUntilARetrySucceeds) {
    boot();
    ASSERT_TRUE(probe->done);
    // Hides the fixture's `host` in this body; `tap` still uses the member.
    engine::GameObject* host = engine::GameObject::create("DontDestroyManager");
    engine::dontDestroyOnLoad(host);
    UserDataManger* data = host->addComponent<UserDataManger>();
    ASSERT_NE(data, nullptr);
    data->SetKey<int32_t>(UserDataKey::CurLevel, 3);
    const engine::Bytes before = readBytes(mainPath());

    FullDiskFileLayer disk;
    // Declared after `disk`, so the layer is taken out of use before `disk` is destroyed.
    engine::ScopedFileLayer use(disk);
    disk.setFreeBytes(0);
    // The caller gets the exception as well; the panel comes up in the frames that follow.
    EXPECT_THROW(data->SetKey<int32_t>(UserDataKey::CurLevel, 4), engine::FileError);
    frame(5);
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(textOf("Title"), "存档暂时无法读取");
    EXPECT_EQ(textOf("Message"), "原有进度已保留。\n请重试，或退出后再进入游戏。\n\n只有确认重新开始，才会建立新进度。");
    EXPECT_EQ(gateObject()->getComponent<engine::Canvas>()->sortingOrder(), 32000);
    EXPECT_TRUE(LocalSaveStore::WriteBlocked());
    EXPECT_TRUE(part("Retry")->activeSelf());
    EXPECT_FALSE(part("Reset")->activeSelf());  // starting over is offered at the start only

    tap("Retry");  // still full
    frame(2);
    ASSERT_NE(gate(), nullptr);
    EXPECT_EQ(readBytes(mainPath()), before);

    disk.setUnlimited();  // the player freed some room
    tap("Retry");
    EXPECT_EQ(gateObject(), nullptr);
    EXPECT_FALSE(LocalSaveStore::WriteBlocked());
    // The refused value 4 was not kept for later: the level is still 3, and the caller has to set
    // it again.
    EXPECT_EQ(data->GetKey<int32_t>(UserDataKey::CurLevel), 3);
    data->SetKey<int32_t>(UserDataKey::CurLevel, 4);
    EXPECT_EQ(readDoc(LocalSaveStore::MainFileName).load<int32_t>("CurLevel"), 4);
}
