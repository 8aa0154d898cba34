/*
 * Runs the boot routine of Driver in a headless world and checks its order: the platform gate, the
 * catalogue, a half-second pause, the removal of the update prompt, the save gate, then the
 * GameStart object. The tests steer it through the simulated bridge and by swapping
 * Driver::saveGate, and watch it through the world's clock and the global catalogue. Much of that
 * state is process-wide, so the fixture resets it before and after each test. A last test covers
 * the clearing of bundle checksums without a world.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "BridgeFixture.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "persistence/LocalSaveStore.h"
#include "startup/DesktopQuentaBridge.h"
#include "startup/Driver.h"
#include "startup/LocalSaveGateSeam.h"
#include "startup/UpdateNotification.h"

namespace {

// An empty save folder of its own for each fixture, with the data directory setting pointed at it.
// The process id and a counter keep names apart between parallel processes and between tests of
// one process. path_ must stay declared before setting_, which is built from it.
class TempDataDir {
public:
    TempDataDir()
        : path_(std::filesystem::temp_directory_path() / ("velmora_boot_" + std::to_string(::getpid()) + "_" +
                                                          std::to_string(counter_++))),
          setting_(LocalSaveStore::DataDirSetting, path_.string()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDataDir() { std::filesystem::remove_all(path_); }
    bool empty() const { return std::filesystem::is_empty(path_); }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
    engine::ScopedSetting setting_;
};

// Two types that differ in nothing but their counters, so a test can tell which of them was
// created under a shared name.
struct FirstStart : engine::Component {
    static int created;
    void awake() override { ++created; }
};
int FirstStart::created = 0;
struct SecondStart : engine::Component {
    static int created;
    void awake() override { ++created; }
};
int SecondStart::created = 0;

// A world driving the global catalogue as the application does.
class BootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AssetCatalogue::global().reset();
        LocalSaveStore::ResetState();
        QuentaStartup::IsAllowed = false;
        savedGate_ = Driver::saveGate;
        world_ = std::make_unique<engine::World>();
        // Catalogue loads advance when update() is called, and nothing else in this fixture calls
        // it during frames.
        world_->addPassHook(engine::FramePass::Routines, [] { engine::AssetCatalogue::global().update(); });
    }
    void TearDown() override {
        // The world goes first, so the boot routine and its components end before the gate, the
        // save state and the catalogue they use are put back.
        world_.reset();
        Driver::saveGate = savedGate_;
        LocalSaveStore::ResetState();
        engine::AssetCatalogue::global().reset();
        engine::ComponentRegistry::global().removeModule("BootTestFirst");
        engine::ComponentRegistry::global().removeModule("BootTestSecond");
    }

    // The start scene's parts the boot touches: Driver and the update prompt.
    Driver* buildStartScene() {
        engine::GameObject::create("UpdateNotification")->addComponent<UpdateNotification>();
        return engine::GameObject::create("Driver")->addComponent<Driver>();
    }

    ScopedSimulatedBridge bridge_;
    TempDataDir dataDir_;
    std::unique_ptr<engine::World> world_;
    std::function<engine::Routine()> savedGate_;
};

}  // namespace

// Two seconds of frames are far more than the boot's half-second pause, so a boot that went on
// past a closed gate would show up in one of these checks.
TEST_F(BootFixture, StoppedGateTouchesNeitherCatalogueNorSave) {
    for (const char* mode : {"stopped", "throw-begin", "throw-state"}) {
        SCOPED_TRACE(mode);
        engine::ScopedSetting gate(DesktopQuentaBridge::ModeSetting, mode);
        DesktopQuentaBridge::Define(*bridge_.bridge);
        world_.reset();  // one World at a time: the old one must go first
        world_ = std::make_unique<engine::World>();
        buildStartScene();
        world_->runFor(2.0);
        EXPECT_TRUE(world_->quitRequested());
        EXPECT_FALSE(engine::AssetCatalogue::global().isInitialized());
        EXPECT_FALSE(LocalSaveStore::Ready());
        EXPECT_TRUE(dataDir_.empty());
        EXPECT_TRUE(UpdateNotification::Instance);  // the boot stopped before removing it
        EXPECT_EQ(engine::GameObject::findInScenes("GameStart", true), nullptr);
    }
}

TEST_F(BootFixture, StepsRunInOrderWithTheHalfSecondPauseBeforeTheSaveGate) {
    DesktopQuentaBridge::Define(*bridge_.bridge);
    struct Probe {
        double catalogueReadyAt = -1;
        double promptGoneAt = -1;
        double saveGateAt = -1;
        bool crcCleared = false;
    } probe;
    engine::AssetCatalogue& catalogue = engine::AssetCatalogue::global();
    // Wraps the real gate to note the time and the checksums at the moment the boot reaches it,
    // then hands over to the real routine so that the save still opens.
    Driver::saveGate = [&probe, &catalogue]() -> engine::Routine {
        probe.saveGateAt = engine::World::require().clock().time();
        bool allZero = true;
        for (const auto& name : catalogue.bundleNames()) allZero = allZero && catalogue.bundleOptions(name)->crc == 0;
        // allZero starts out true and would stay so with no bundles at all, hence the second
        // condition.
        probe.crcCleared = allZero && !catalogue.bundleNames().empty();
        return LocalSaveGateSeam::WaitUntilReady();
    };
    Driver* driver = buildStartScene();
    engine::Ref<Driver> driverRef(driver);

    world_->runFrame();
    EXPECT_EQ(world_->targetFrameRate(), 60);
    // The samples are taken before each frame, so a change made inside a frame is seen one round
    // later. The loop ends once the gate has run.
    for (int frame = 0; frame < 120 && probe.saveGateAt < 0; ++frame) {
        if (probe.catalogueReadyAt < 0 && catalogue.isInitialized()) probe.catalogueReadyAt = world_->clock().time();
        if (probe.promptGoneAt < 0 && !UpdateNotification::Instance) probe.promptGoneAt = world_->clock().time();
        world_->runFrame();
    }
    ASSERT_GE(probe.saveGateAt, 0);
    EXPECT_TRUE(probe.crcCleared);
    ASSERT_GE(probe.catalogueReadyAt, 0);
    // Prompt removal and the save gate happen in the same step, 0.5 s after
    // the catalogue was up.
    EXPECT_GE(probe.saveGateAt - probe.catalogueReadyAt, 0.5 - 1.0 / 60);
    EXPECT_LE(probe.saveGateAt - probe.catalogueReadyAt, 0.5 + 2.0 / 60);
    EXPECT_FALSE(UpdateNotification::Instance);
    // A prompt removed in the gate's own frame is never sampled, because the loop has ended by
    // then, so -1 counts as right. A time before the gate's would mean it went too early.
    EXPECT_TRUE(probe.promptGoneAt < 0 || probe.promptGoneAt >= probe.saveGateAt);
    world_->runFrames(2);
    EXPECT_TRUE(LocalSaveStore::Ready());
    EXPECT_EQ(engine::GameObject::find("UpdateNotification"), nullptr);
    // No GameStart type is registered here: the boot logs it and keeps the driver.
    EXPECT_TRUE(driverRef);
    EXPECT_EQ(driverRef->gameObject()->scene(), world_->persistentScene());
}

TEST_F(BootFixture, SaveGateHoldsTheBootAndGameStartComesFromTheFirstModule) {
    DesktopQuentaBridge::Define(*bridge_.bridge);
    auto& registry = engine::ComponentRegistry::global();
    // The lower number loads first. Registering in the opposite order below shows that the module
    // order decides, not the order of registration.
    registry.setModuleOrder("BootTestFirst", 5);
    registry.setModuleOrder("BootTestSecond", 6);
    registry.add<SecondStart>("BootTestSecond", "GameStart");  // registered first, loads later
    registry.add<FirstStart>("BootTestFirst", "GameStart");
    FirstStart::created = SecondStart::created = 0;

    bool saveOpen = false;
    // A coroutine lambda reads its captures through the closure object, so that must outlive the
    // suspended routine. Driver::saveGate keeps it until TearDown, which ends the world before it
    // restores the old gate.
    Driver::saveGate = [&saveOpen]() -> engine::Routine {
        while (!saveOpen) co_await engine::nextFrame();
    };
    buildStartScene();
    // Long past the pause, so the closed save gate is the one thing still holding GameStart back.
    world_->runFor(3.0);
    EXPECT_EQ(engine::GameObject::findInScenes("GameStart", true), nullptr);
    saveOpen = true;
    world_->runFrame();
    engine::GameObject* start = engine::GameObject::find("GameStart");
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->getComponent<FirstStart>(), nullptr);
    EXPECT_EQ(SecondStart::created, 0);
    EXPECT_EQ(FirstStart::created, 1);
    world_->runFor(1.0);
    EXPECT_EQ(FirstStart::created, 1);  // the boot runs once
}

TEST(DriverCrc, ClearingZeroesEveryBundleLocationAndIgnoresOtherData) {
    engine::AssetCatalogue::global().reset();
    engine::AssetCatalogue& catalogue = engine::AssetCatalogue::global();
    catalogue.initialize().waitForCompletion();
    ASSERT_FALSE(catalogue.bundleNames().empty());
    // A nonzero checksum that does not match the bundles, so the first load fails and the later
    // success can be credited to the clearing.
    for (const auto& name : catalogue.bundleNames()) catalogue.bundleOptions(name)->crc = 0xDEADBEEF;
    // With a wrong checksum a bundled load fails...
    auto failing = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/Config/GlobalSetting/GlobalSetting.asset");
    failing.waitForCompletion();
    EXPECT_EQ(failing.status(), engine::AsyncStatus::Failed);
    failing.release();

    Driver::DisableBundleCrcValidation();
    for (const auto& name : catalogue.bundleNames()) EXPECT_EQ(catalogue.bundleOptions(name)->crc, 0u) << name;
    auto loaded = catalogue.loadAsset<engine::TextAsset>("Assets/AutoBundles/Config/GlobalSetting/GlobalSetting.asset");
    EXPECT_NE(loaded.waitForCompletion(), nullptr);
    loaded.release();

    // Locations without bundle options are left alone.
    Driver::ClearBundleCrc(nullptr);
    auto plain = std::make_shared<engine::ResourceLocation>();
    Driver::ClearBundleCrc(plain);
    // Has a field of the same name but is not the bundle options type. Its 7 must survive, so the
    // clearing has to go by type.
    struct OtherData : engine::LocationData {
        uint32_t crc = 7;
    };
    auto other = std::make_shared<OtherData>();
    plain->data = other;
    Driver::ClearBundleCrc(plain);
    EXPECT_EQ(other->crc, 7u);
    engine::AssetCatalogue::global().reset();
}
