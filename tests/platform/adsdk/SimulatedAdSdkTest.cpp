// The simulated ad SDK on its own: its settings, the order of its banner
// answers, and silence after release.
#include <gtest/gtest.h>

#include "engine/adsdk/SimulatedAdSdk.h"
#include "engine/adsdk/SimulatedAdSettings.h"
#include "engine/adsdk/SimulatedRewardVideo.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/World.h"

using namespace engine;
using namespace engine::adsdk;

namespace {

TEST(SimulatedAdSettings, BadValuesAreReportedAndTheDefaultsUsed) {
    // One bad value per row, with the other settings left alone. They cover wrong words, a
    // negative delay, upper case, a fraction where a whole number is needed, and a list in which
    // one bad entry, 60x, discards the good one too.
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {
        {"ads.sim.start", "maybe"},          {"ads.sim.start.delay", "-1"},      {"ads.sim.reward.load", "OK"},
        {"ads.sim.reward.loadDelay", "soon"}, {"ads.sim.reward.errorCode", "1.5"}, {"ads.sim.reward.valid", "sometimes"},
        {"ads.sim.reward.closeReports", "3"}, {"ads.sim.banner.load", "ok,60x"},  {"ads.sim.banner.close", "later"},
    };
    const SimulatedAdSettings defaults;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // The setting must be undone at the end of each pass; otherwise the next row would log
        // more than its one error.
        ScopedSetting s(c.key, c.value);
        LogCapture log;
        const SimulatedAdSettings read = SimulatedAdSettings::read();
        // This one is an ASSERT because the next line reads the first element, which must exist.
        ASSERT_EQ(log.texts(LogLevel::Error).size(), 1u);
        EXPECT_NE(log.texts(LogLevel::Error)[0].find(c.key), std::string::npos);
        // Every setting is compared, not just the one in the row, so a bad value cannot disturb
        // its neighbours.
        EXPECT_EQ(read.start, defaults.start);
        EXPECT_EQ(read.startDelay, defaults.startDelay);
        EXPECT_EQ(read.rewardLoad, defaults.rewardLoad);
        EXPECT_EQ(read.rewardLoadDelay, defaults.rewardLoadDelay);
        EXPECT_EQ(read.rewardErrorCode, defaults.rewardErrorCode);
        EXPECT_EQ(read.rewardValid, defaults.rewardValid);
        EXPECT_EQ(read.closeReports, defaults.closeReports);
        EXPECT_EQ(read.bannerLoads, defaults.bannerLoads);
        EXPECT_EQ(read.bannerClose, defaults.bannerClose);
    }
    // Spaces around entries are dropped, the order is kept, and codes stay text until they are
    // answered.
    ScopedSetting list("ads.sim.banner.load", " 605 , ok,20001 ");
    EXPECT_EQ(SimulatedAdSettings::read().bannerLoads, (std::vector<std::string>{"605", "ok", "20001"}));
}

// Turns each banner answer into a short text: the code for an error, "ok" for an ad, "empty" for a
// load that reported success with a null ad.
struct BannerLog : BannerLoadListener {
    std::vector<std::string> events;
    void onError(int code, const std::string&) override { events.push_back(std::to_string(code)); }
    void onBannerLoad(std::shared_ptr<ExpressBannerAd> ad) override { events.push_back(ad ? "ok" : "empty"); }
};

// Both listeners of one video; it holds the video, the video holds it back
// once it is the interaction listener, so the test drops the video at its end.
struct VideoLog : RewardLoadListener, RewardInteractionListener {
    std::vector<std::string> events;
    std::shared_ptr<RewardVideoAd> video;
    // Breaks the ownership circle between log and video when the test ends, even if a failed
    // ASSERT returns early. Declare it after the log; without it the two would keep each other
    // alive.
    struct Drop {
        std::shared_ptr<VideoLog> log;
        ~Drop() { log->video.reset(); }
    };
    void onError(int code, const std::string&) override { events.push_back("error " + std::to_string(code)); }
    // Keeps the ad, because the tests later show and dispose it through this pointer.
    void onRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override {
        video = ad;
        events.push_back("loaded");
    }
    void onRewardVideoCached() override { events.push_back("cached"); }
    // Recorded under its own text, so the expected lists also prove which of the two cached
    // callbacks is used.
    void onRewardVideoCached(std::shared_ptr<RewardVideoAd>) override { events.push_back("cached with ad"); }
    void onAdShow() override { events.push_back("show"); }
    void onAdVideoBarClick() override {}
    void onAdClose() override { events.push_back("close"); }
    void onVideoComplete() override { events.push_back("complete"); }
    void onVideoError() override { events.push_back("video error"); }
    void onRewardArrived(bool, int, const std::string&) override { events.push_back("reward"); }
    void onSkippedVideo() override { events.push_back("skip"); }
};

class SimulatedAdSdkTest : public ::testing::Test {
protected:
    // Readiness comes only while the world runs, hence the second after start. A failed ASSERT
    // here leaves only this helper, not the test that called it.
    void startReady() {
        sdk.initialize({});
        sdk.start({});
        world.runFor(1);
        ASSERT_TRUE(sdk.isReady());
    }
    // The world must be declared before the SDK reference, which is initialised from it.
    World world;
    SimulatedAdSdk& sdk = SimulatedAdSdk::of(world);
};

TEST_F(SimulatedAdSdkTest, LoadsBeforeTheStartFailAndBannerAnswersFollowTheList) {
    auto early = std::make_shared<BannerLog>();
    sdk.createLoader()->loadExpressBanner({}, early, true);
    // The answer to a load is delivered by the world, so even a refusal needs a frame to arrive.
    world.runFrame();
    EXPECT_EQ(early->events, std::vector<std::string>({"-2"}));  // not started

    ScopedSetting answers("ads.sim.banner.load", "605,ok");
    startReady();
    auto log = std::make_shared<BannerLog>();
    // Three loads meet a list of two answers: the first gets 605, the second ok, and the third
    // gets the last entry again. They share one listener, so the order of arrival is checked too.
    for (int i = 0; i < 3; ++i) sdk.createLoader()->loadExpressBanner({}, log, true);
    world.runFor(1);
    EXPECT_EQ(log->events, std::vector<std::string>({"605", "ok", "ok"}));  // in order, the last repeating
}

TEST_F(SimulatedAdSdkTest, NothingIsReportedAfterRelease) {
    ScopedSetting play("ads.sim.reward.play", "complete");
    startReady();
    auto log = std::make_shared<VideoLog>();
    VideoLog::Drop drop{log};
    sdk.createLoader()->loadRewardVideo({}, log, true);
    world.runFor(2);
    // Stops the test if no ad came, since the video is dereferenced right below.
    ASSERT_EQ(log->events, std::vector<std::string>({"loaded", "cached"}));
    log->video->setInteractionListener(log, true);
    log->video->show();
    world.runFor(1);
    EXPECT_EQ(log->events.back(), "show");
    // The video is released in the middle of playing. The next test sees the whole sequence within
    // 17 seconds, so the 20 seconds here are long enough for a late complete, reward or close to
    // show up.
    log->video->dispose();
    world.runFor(20);
    EXPECT_EQ(log->events.back(), "show");
    // A released video refuses to be shown again with an exception, not with an error callback.
    EXPECT_THROW(log->video->show(), std::runtime_error);
}

TEST_F(SimulatedAdSdkTest, AVideoPlaysToItsEndRewardsAndCloses) {
    ScopedSetting play("ads.sim.reward.play", "complete");
    startReady();
    auto log = std::make_shared<VideoLog>();
    VideoLog::Drop drop{log};
    sdk.createLoader()->loadRewardVideo({}, log, true);
    world.runFor(2);
    log->video->setInteractionListener(log, true);
    log->video->show();
    world.runFor(17);
    // The full list is compared, so the reward has to arrive after the video is complete and
    // before it closes, each event exactly once and with no skip or error in between.
    EXPECT_EQ(log->events, std::vector<std::string>({"loaded", "cached", "show", "complete", "reward", "close"}));
}

}  // namespace
