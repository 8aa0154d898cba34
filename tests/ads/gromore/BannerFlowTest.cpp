// The banner flow of the mediation manager over the simulated SDK, on
// virtual time.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "engine/adsdk/SimulatedBanner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/controls/Button.h"

namespace {

// Drives the manager's banner calls on virtual time and reads the outcome from its public state,
// its tagged log lines, and the loads and banners recorded by the simulated SDK. The flow tests
// build an AdsWorld whose settings script the SDK, and wait for sdkReady before calling
// ShowBannerAd. That call opens a session with a budget of two direct loads; a load can end in a
// shown strip, a delayed retry, or a block for the level or the run. HideBannerAd ends the session
// and OnBannerLevelEnded lifts the level block. Two tests check the static geometry and
// error-classification functions without a world.
const std::string Tag = "CSJ_INTEGRATION ";
using Manager = GroMoreAdvertisementManager;

// The SDK list holds weak references, so this gives null when no banner is recorded and also once
// the last one has lost its owners. The returned shared_ptr keeps the object alive, which lets a
// test still ask disposed() after the manager has let go.
std::shared_ptr<engine::adsdk::SimulatedBanner> lastBanner(AdsWorld& ads) {
    return ads.sdk().banners().empty() ? nullptr : ads.sdk().banners().back().lock();
}

// The dp width is the pixel width over dpi / 160, and the height is 85/540 of the width: 1080 px
// at 440 dpi is 1080 / 2.75 = 392.7 dp wide and 61.8 dp high, or 170 px. A dpi of zero or below
// counts as density 1, so 720 px stays 720 dp.
TEST(GroMoreBanner, SizeAndPlaceFollowTheScreen) {
    struct Case {
        float width, height, dpi, bottomInset;
        std::string widthDp, heightDp;
        int widthPx, heightPx;
        float y;
    } cases[] = {
        {1080, 2400, 440, 0, "392.7", "61.8", 1080, 170, 2230},
        {720, 1280, 0, 0, "720.0", "113.3", 720, 113, 1167},
        {720, 1280, -5, 0, "720.0", "113.3", 720, 113, 1167},
        {54, 100, 160, 0, "54.0", "8.5", 54, 8, 92},      // 8.5 px: halves to even
        {162, 300, 160, 0, "162.0", "25.5", 162, 26, 274},  // 25.5 px: halves to even
        {1080, 1920, 480, 90, "360.0", "56.7", 1080, 170, 1660},
        {1080, 100, 480, -20, "360.0", "56.7", 1080, 170, 0},  // taller than the screen: y 0
        {0, 100, 160, 0, "0.0", "0.0", 1, 1, 99},                // at least one pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
        const Manager::BannerGeometry g = Manager::ComputeBannerGeometry(c.width, c.dpi);
        char w[32], h[32];
        std::snprintf(w, sizeof w, "%.1f", g.widthDp);
        std::snprintf(h, sizeof h, "%.1f", g.heightDp);
        EXPECT_EQ(w, c.widthDp);
        EXPECT_EQ(h, c.heightDp);
        EXPECT_EQ(g.widthPx, c.widthPx);
        EXPECT_EQ(g.heightPx, c.heightPx);
        // The top edge is the screen height less the banner height and the bottom inset, held at 0
        // or above: 1920 - 170 - 90 = 1660, but 100 - 170 would be negative and gives 0.
        EXPECT_EQ(Manager::BannerTopY(c.height, g.heightPx, c.bottomInset), c.y);
    }
}

TEST(GroMoreBanner, ShownAcrossTheBottomWithLogsAndRotatingCreatives) {
    // Declared before the world so that the size is in force while the world is built and until
    // after it is destroyed.
    engine::ScopedScreenSize screen({1080, 2400});
    AdsWorld ads(AdsWorld::Options().set({{"display.dpi", "440"}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
    // The line list below is compared whole and in order, so the log has to start empty just
    // before the request.
    ads.log().clear();
    ads.manager()->ShowBannerAd({});
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->isShowingBanner; }, 3));
    const std::vector<std::string> expected = {
        Tag + "banner_session_begin session=1 maxDirectLoads=2 autoRetry=True",
        Tag + "banner_requested ready=True showing=False session=1",
        Tag + "banner_load codeId=103482731 widthDp=392.7 heightDp=61.8 sessionDirect=1/2 session=1 directRequest=1",
        Tag + "banner_show x=0 y=2230",
        Tag + "banner_rendered width=1080 height=170",
        Tag + "banner_shown session=1 sdkShow=1 directLoads=1",
    };
    std::vector<std::string> lines;
    // Other tagged lines, such as those of the reward preload, may fall in between. Tag ends in a
    // space, so the pattern matches events whose name starts with banner_.
    for (const auto& l : ads.adLines())
        if (l.find(" banner_") != std::string::npos) lines.push_back(l);
    EXPECT_EQ(lines, expected);
    // Holding the banner here keeps it readable after HideBannerAd, where the test checks that it
    // was disposed.
    auto banner = lastBanner(ads);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->slideIntervalMs(), 30000);
    EXPECT_EQ(banner->placement().x, 0);
    EXPECT_EQ(banner->placement().y, 2230);
    EXPECT_EQ(banner->placement().width, 1080);
    EXPECT_EQ(banner->placement().height, 170);
    const auto& slot = ads.sdk().bannerLoads()[0];
    // The same rotation interval in two units: the load request carries 30 seconds, the banner
    // reports 30000 milliseconds.
    EXPECT_EQ(slot.slideIntervalTime, 30);
    EXPECT_NEAR(slot.expressWidthDp, 392.727f, 0.001f);
    ASSERT_TRUE(slot.mediation);
    EXPECT_TRUE(slot.mediation->bidNotify && slot.mediation->allowShowCloseButton && slot.mediation->muted);
    EXPECT_EQ(slot.mediation->extras, (std::vector<std::pair<std::string, std::string>>{{"show_adn_load_error_detail", "1"}}));
    // The strip lies over the bottom edge of the screen.
    engine::GameObject* strip = engine::GameObject::findInScenes("SimulatedAdOverlay/Banner", false);
    ASSERT_NE(strip, nullptr);
    // Every creative rotation is another show; a second request loads nothing more.
    ads.runFor(30);
    EXPECT_TRUE(ads.hasLine(Tag + "banner_shown session=1 sdkShow=2 directLoads=1"));
    ads.manager()->ShowBannerAd({});
    EXPECT_TRUE(ads.hasLine(Tag + "banner_requested ready=True showing=True session=1"));
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 1u);
    // The end line sums up the session: one load by the manager, but two shows, because the
    // rotation after 30 s counted as a show without a new load.
    ads.manager()->HideBannerAd();
    EXPECT_TRUE(ads.hasLine(Tag + "banner_session_end reason=hide session=1 directLoads=1 sdkShows=2"));
    EXPECT_TRUE(banner->disposed());
    // Hiding moves the session number on by itself, so an answer that still carries session 1 can
    // be told apart from the current session.
    EXPECT_EQ(ads.manager()->bannerSessionId, 2);
}

// Code 605 is retryable, and the setting makes the second load fail as well, so the session uses
// up its two loads. The retry runs as a coroutine on scaled time.
TEST(GroMoreBanner, RetryableErrorLoadsOnceMoreAfterTenSecondsOfGameTime) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.banner.load", "605"}, {"ads.sim.banner.errorMessage", "no fill"}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
    ads.manager()->ShowBannerAd({});
    ASSERT_TRUE(ads.runUntil([&] { return ads.hasLine(Tag + "banner_load_error code=605 message=no fill"); }, 2));
    // The time base for the retry check: now() goes on during the pause, while the retry's own
    // wait does not.
    const double failedAt = ads.now();
    EXPECT_TRUE(ads.manager()->bannerReloadCoroutine.isRunning());
    ads.manager()->ShowBannerAd({});  // waiting to retry: no load now
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 1u);
    // Game time: paused, the retry waits.
    engine::Time::setTimeScale(0);
    ads.runFor(12);
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 1u);
    engine::Time::setTimeScale(1);
    ASSERT_TRUE(ads.runUntil([&] { return ads.sdk().bannerLoads().size() == 2; }, 11));
    // 12 s of pause plus the 10 s retry delay make at least 22 s since the failure; the small
    // margin absorbs rounding in the summed frame times.
    EXPECT_GE(ads.now() - failedAt, 12 + 10 - 1e-6);
    EXPECT_TRUE(ads.hasLine(Tag + "banner_load codeId=103482731 widthDp=1080.0 heightDp=170.0 sessionDirect=2/2 "
                                  "session=1 directRequest=2"));
    ASSERT_TRUE(ads.runUntil(
        [&] { return ads.hasLine(Tag + "banner_reload_suppressed code=605 reason=attempt_limit session=1 directLoads=2"); }, 2));
    // Three times the retry delay, so a retry that was still pending would show up as a third
    // load.
    ads.runFor(30);
    ads.manager()->ShowBannerAd({});
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 2u);  // no third load in this session
    // The next session may load again.
    ads.manager()->HideBannerAd();
    ads.manager()->ShowBannerAd({});
    // A new session brings a new load budget. Its number is 3 because hiding moved the count from
    // 1 to 2 and this request moved it again.
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 3u);
    EXPECT_TRUE(ads.hasLine(Tag + "banner_session_begin session=3 maxDirectLoads=2 autoRetry=True"));
}

// Code 20001 with reason 112 sets the run-wide block. Hiding the banner and ending the level,
// which together clear a level block, must leave this one in place.
TEST(GroMoreBanner, FrequencyLimitRefusesBannersForTheRun) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.banner.load", "20001"},
                                          {"ads.sim.banner.errorMessage", "too many requests, reason: 112"}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
    ads.manager()->ShowBannerAd({});
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->bannerDisabledForRun; }, 2));
    EXPECT_TRUE(ads.hasLine(Tag + "banner_reload_suppressed code=20001 reason=frequency_limited scope=run session=1 "
                                  "directLoads=1"));
    ads.manager()->HideBannerAd();
    ads.manager()->OnBannerLevelEnded();
    ads.log().clear();
    ads.manager()->ShowBannerAd({});
    // The whole log is compared, so a refused request must write this one line and open no
    // session.
    EXPECT_EQ(ads.adLines(), std::vector<std::string>({Tag + "banner_request_blocked scope=run"}));
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 1u);
}

// A load error outside the retryable range and a render error lead to the same level block,
// without a retry although one load is left in the budget. The run-wide flag must stay false, or
// the end of the level could not bring banners back.
TEST(GroMoreBanner, OtherErrorsRefuseBannersUntilTheLevelEnds) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        std::string suppressed;
    } cases[] = {
        {"load error 40000", {{"ads.sim.banner.load", "40000"}, {"ads.sim.banner.errorMessage", "{\"error_code\":40000}"}},
         Tag + "banner_reload_suppressed code=40000 reason=non_retryable_error scope=level session=1 directLoads=1"},
        {"render error", {{"ads.sim.banner.render", "107"}},
         Tag + "banner_reload_suppressed code=107 reason=non_retryable_error scope=level session=1 directLoads=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld ads(AdsWorld::Options().set(c.settings));
        ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
        ads.manager()->ShowBannerAd({});
        ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->bannerBlockedForLevel; }, 2));
        EXPECT_TRUE(ads.hasLine(c.suppressed));
        EXPECT_FALSE(ads.manager()->bannerDisabledForRun);
        ads.manager()->ShowBannerAd({});
        EXPECT_TRUE(ads.hasLine(Tag + "banner_request_blocked scope=level"));
        // The level screen hides the banner and ends the level.
        ads.manager()->HideBannerAd();
        ads.manager()->OnBannerLevelEnded();
        EXPECT_TRUE(ads.hasLine(Tag + "banner_level_block_cleared disabledForRun=False"));
        ads.log().clear();
        ads.manager()->OnBannerLevelEnded();  // nothing to clear
        EXPECT_TRUE(ads.adLines().empty());
        // These override the failing settings for the next load in the same world. Being declared
        // after ads, they are destroyed before it, so the overrides unwind in reverse order.
        engine::ScopedSetting fine("ads.sim.banner.load", "ok");
        engine::ScopedSetting rendered("ads.sim.banner.render", "ok");
        ads.manager()->ShowBannerAd({});
        ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->isShowingBanner; }, 2));
    }
}

// With code 20001 the message needs "reason:", optional blanks or tabs, then 112 with no further
// digit, so 1120 does not count. With another code, a quoted error_code of exactly 20001 and that
// reason must stand in the same brace block of the message.
TEST(GroMoreBanner, FrequencyLimitIsRecognisedFromCodeOrEmbeddedDetail) {
    struct Case {
        int code;
        std::string message;
        bool limited;
    } cases[] = {
        {20001, "reason: 112", true},
        {20001, "no fill reason:112", true},
        {20001, "reason:\t 112 (daily cap)", true},
        {20001, "reason: 1120", false},
        {20001, "reason: 11", false},
        {20001, "", false},
        {20001, "no fill", false},
        {40000, "reason: 112", false},
        {-1, R"(mediation failed: [{"adn":"x","error_code": 20001,"msg":"reason: 112"}])", true},
        {40000, R"(detail {"error_code":20001} {"msg":"reason: 112"})", false},  // not in one block
        {40000, R"({"error_code":200011,"msg":"reason: 112"})", false},
        {40000, R"({"error_code":20001,"msg":"reason: 113"})", false},
        {40000, R"({"outer":{"error_code":20001,"msg":"reason: 112"}})", true},  // the inner block has no braces
        {40000, R"({error_code:20001 reason: 112})", false},  // the key needs its quotes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.message);
        EXPECT_EQ(Manager::IsBannerFrequencyLimited(c.code, c.message), c.limited);
    }
    // The retryable range is 601 to 612 with both ends included; 600 and 613 test the values just
    // outside it.
    for (int code : {600, 601, 605, 612, 613, -1, 20001})
        EXPECT_EQ(Manager::IsRetryableBannerError(code), code >= 601 && code <= 612) << code;
}

// The three ways of closing differ in the logged reason, but each clears bannerRequested and
// releases the banner.
TEST(GroMoreBanner, ClosedByThePlayerEndsTheSessionUntilTheScreenAsksAgain) {
    struct Case {
        const char* close;
        std::string reason;
    } cases[] = {{"close", "ad_close"}, {"removed", "ad_removed"}, {"dislike", "dislike_selected"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        AdsWorld ads(AdsWorld::Options().set({{"ads.sim.banner.close", c.close}, {"ads.sim.banner.closeAfter", "2"}}));
        ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
        ads.manager()->ShowBannerAd({});
        ASSERT_TRUE(ads.runUntil([&] { return ads.hasLine(Tag + "banner_session_end reason=" + c.reason +
                                                          " session=1 directLoads=1 sdkShows=1"); }, 5));
        EXPECT_FALSE(ads.manager()->bannerRequested);
        auto banner = lastBanner(ads);  // released: gone, or at least disposed
        EXPECT_TRUE(!banner || banner->disposed());
        EXPECT_FALSE(ads.manager()->bannerAd);
        // Well past the 10 s retry delay and one 30 s rotation, so a leftover timer would have had
        // time to load again.
        ads.runFor(30);
        EXPECT_EQ(ads.sdk().bannerLoads().size(), 1u);  // no banner comes back by itself
        ads.manager()->ShowBannerAd({});
        // Here the next session is 2, not 3: a close by the player ends the session without moving
        // the number on, unlike HideBannerAd.
        EXPECT_TRUE(ads.hasLine(Tag + "banner_session_begin session=2 maxDirectLoads=2 autoRetry=True"));
        EXPECT_EQ(ads.sdk().bannerLoads().size(), 2u);
    }
}

TEST(GroMoreBanner, ThePlayerTapsTheStripsCloseButton) {
    AdsWorld ads;
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
    ads.manager()->ShowBannerAd({});
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->isShowingBanner; }, 2));
    engine::GameObject* close = engine::GameObject::findInScenes("SimulatedAdOverlay/Banner/Close", false);
    ASSERT_NE(close, nullptr);
    // Both lines are checked with no frame in between, so the press must carry the dislike dialog
    // through to the end of the session before it returns.
    close->getComponent<engine::Button>()->press();
    EXPECT_TRUE(ads.hasLine(Tag + "banner_dislike_show"));
    EXPECT_TRUE(ads.hasLine(Tag + "banner_session_end reason=dislike_selected session=1 directLoads=1 sdkShows=1"));
    ads.runFor(0.1);
    EXPECT_EQ(engine::GameObject::findInScenes("SimulatedAdOverlay/Banner", true), nullptr);
}

// The load takes 2 s and the hide comes after 0.5 s, so the SDK's answer arrives when session 1 is
// over. The manager must recognise it by its session and request numbers and release the banner
// instead of showing it; sdkShows=0 confirms that none was seen.
TEST(GroMoreBanner, HideWhileLoadingReleasesTheLateBannerAsStale) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.banner.loadDelay", "2"}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
    ads.manager()->ShowBannerAd({});
    ads.runFor(0.5);
    ads.manager()->HideBannerAd();
    EXPECT_TRUE(ads.hasLine(Tag + "banner_session_end reason=hide session=1 directLoads=1 sdkShows=0"));
    ASSERT_TRUE(ads.runUntil([&] { return ads.hasLine(Tag + "banner_load_stale session=1 request=1"); }, 3));
    auto banner = lastBanner(ads);
    EXPECT_TRUE(!banner || banner->disposed());
    EXPECT_FALSE(ads.manager()->bannerAd);
    EXPECT_EQ(engine::GameObject::findInScenes("SimulatedAdOverlay/Banner", true), nullptr);
}

TEST(GroMoreBanner, NoBannerSlotMeansNoBanners) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.formal.bannerCodeId", ""}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
    ads.manager()->ShowBannerAd({});
    // The refusal is logged at the request itself; the 2 s that follow give a late load time to
    // appear.
    EXPECT_TRUE(ads.hasLine(Tag + "banner_disabled_for_build appId=5403118"));
    ads.runFor(2);
    EXPECT_TRUE(ads.sdk().bannerLoads().empty());
}

}  // namespace
