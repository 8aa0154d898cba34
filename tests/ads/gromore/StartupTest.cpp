// Ad profile and SDK start-up of the mediation manager, against a profile
// server on loopback and the simulated SDK, on virtual time.
#include <gtest/gtest.h>

#include <thread>

#include "AdsWorld.h"
#include "ads/AdvertisementUtils.h"
#include "core/MainThreadExecuteManager.h"
#include "engine/adsdk/SimulatedBanner.h"
#include "engine/adsdk/SimulatedRewardVideo.h"
#include "engine/core/GameObject.h"

namespace {

using Behaviour = LoopbackHttpServer::Behaviour;
using engine::LogLevel;

// Follows the manager from its start to its end: it asks a server for the ad profile, picks the
// test or the release configuration, starts the SDK and then makes the first loads. AdsWorld
// options decide how the server answers and how the SDK start turns out, and the tests read the
// result from the manager's fields, the captured log and the SDK's records of configuration and
// loads. Requests made before the SDK is ready have to be kept until the start has finished, so
// several tests hold one of the two steps open on purpose.
const std::string Tag = "CSJ_INTEGRATION ";

// Mode 0 selects the test configuration, which runs without mediation and with its own app and
// slot numbers.
TEST(GroMoreStartup, TestProfileStartsTheSdkWithTheTestConfigurationAndPreloads) {
    AdsWorld ads(AdsWorld::Options().answer(200, R"({"ok":true,"mode":0})"));
    ASSERT_NE(ads.manager(), nullptr);
    EXPECT_EQ(ads.manager()->gameObject()->name(), "DontDestroyManager");
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    const std::string url = "https://" + ads.profileHost() + "/api/ad-profile";
    // The whole list is compared, so a missing, additional or reordered line fails the test. The
    // three values after mediation=False in init_begin are blank because no mediation privacy
    // settings exist in this mode.
    const std::vector<std::string> expected = {
        Tag + "ad_profile_request_begin url=" + url + " timeout=5",
        Tag + "ad_profile_selected mode=0 source=remote appId=5198204 mediation=False",
        Tag + "ad_profile_resolved mode=0 source=remote",
        Tag + "init_begin appId=5198204 mediation=False canUseOaid= limitPersonalAds= programmaticRecommend=",
        Tag + "init_result success=True ready=True message=",
        Tag + "sdk_version=6.9.1.0-sim",
        Tag + "reward_load codeId=102917450 name=游戏奖励 amount=1 request=1",
        Tag + "reward_loaded cached=False request=1",
        Tag + "reward_cached source=without_ad ready=True request=1",
    };
    EXPECT_EQ(ads.adLines(), expected);
    ASSERT_EQ(ads.server()->requests().size(), 1u);
    EXPECT_EQ(ads.server()->requests()[0].method, "GET");
    EXPECT_EQ(ads.server()->requests()[0].target, "/api/ad-profile");

    const auto& config = ads.sdk().config();
    // The configuration is empty until the SDK has been initialized, so it is tested before being
    // read through.
    ASSERT_TRUE(config);
    EXPECT_EQ(config->appId, "5198204");
    EXPECT_EQ(config->appName, "Velmora测试");
    EXPECT_FALSE(config->useMediation);
    EXPECT_FALSE(config->privacy.mediation);
    // Without mediation the options must be absent altogether and not merely filled with defaults,
    // both here and in the privacy part.
    EXPECT_FALSE(config->mediation);
    EXPECT_EQ(ads.manager()->activeRewardCodeId, "102917450");
    EXPECT_EQ(ads.manager()->activeBannerCodeId, "102917463");
    EXPECT_TRUE(ads.manager()->adProfileResolved);
    EXPECT_TRUE(ads.manager()->sdkStartFinished);
}

// A world without options is answered with mode 1, as source=remote in the log shows, so this is
// the release profile by choice and not by fallback.
TEST(GroMoreStartup, ReleaseProfileConfiguresMediationAndPrivacy) {
    AdsWorld ads;
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    EXPECT_TRUE(ads.hasLine(Tag + "ad_profile_selected mode=1 source=remote appId=5403118 mediation=True"));
    EXPECT_TRUE(ads.hasLine(Tag + "init_begin appId=5403118 mediation=True canUseOaid=True limitPersonalAds=False "
                                  "programmaticRecommend=True"));
    const auto& c = *ads.sdk().config();
    EXPECT_EQ(c.appId, "5403118");
    EXPECT_EQ(c.appName, "Velmora");
    EXPECT_TRUE(c.useMediation);
    EXPECT_FALSE(c.allowShowNotify);
    EXPECT_FALSE(c.debug);
    EXPECT_FALSE(c.supportMultiProcess);
    EXPECT_EQ(c.ageGroup, 0);
    EXPECT_FALSE(c.paid);
    EXPECT_EQ(c.titleBarTheme, 0);
    EXPECT_EQ(c.keywords, "");
    const auto& p = c.privacy;
    // Every device permission listed here must stay off. The OAID is the exception and is granted
    // separately, in the mediation part of the privacy settings.
    for (bool permission : {p.canUsePhoneState, p.canUseWriteExternal, p.canReadAppList, p.canUseWifiState,
                            p.canUseLocation, p.canUseAndroidId, p.canUseMessages})
        EXPECT_FALSE(permission);
    // The joined text is empty only if all three identifiers are, so one check covers them.
    EXPECT_EQ(p.devImei + p.devOaid + p.androidId, "");
    ASSERT_TRUE(p.mediation);
    EXPECT_TRUE(p.mediation->canUseOaid);
    EXPECT_FALSE(p.mediation->limitPersonalAds);
    EXPECT_TRUE(p.mediation->programmaticRecommend);
    EXPECT_TRUE(p.mediation->customAppList.empty());
    EXPECT_TRUE(p.mediation->customDevImeis.empty());
    ASSERT_TRUE(c.mediation);
    EXPECT_TRUE(c.mediation->httpsEnabled);
    using V = engine::adsdk::LocalExtraValue;
    // Order and value types count in this comparison. The first five values are the texts "true"
    // and "false", while the last two are real bools, so turning one kind into the other would
    // fail even though it reads the same.
    const std::vector<std::pair<std::string, V>> extras = {
        {"dm_is_use_personal_recommend", V(std::string("true"))}, {"dm_is_can_get_storage", V(std::string("false"))},
        {"dm_is_can_get_location", V(std::string("false"))},      {"dm_is_can_get_phone_state", V(std::string("false"))},
        {"dm_is_can_get_app_list", V(std::string("false"))},      {"dm_is_can_get_android_id", V(false)},
        {"dm_is_can_get_oaid", V(true)},
    };
    EXPECT_EQ(c.mediation->localExtra, extras);

    // The first preload with the release slot and mediation options.
    ASSERT_EQ(ads.sdk().rewardLoads().size(), 1u);
    const auto& slot = ads.sdk().rewardLoads()[0];
    EXPECT_EQ(slot.codeId, "103482716");
    EXPECT_EQ(slot.userId, "player");
    EXPECT_EQ(slot.rewardName, "游戏奖励");
    EXPECT_EQ(slot.rewardAmount, 1);
    EXPECT_EQ(slot.mediaExtra, "zorv_reward");
    EXPECT_EQ(slot.loadType, engine::adsdk::AdLoadType::Load);
    ASSERT_TRUE(slot.mediation);
    EXPECT_TRUE(slot.mediation->bidNotify);
    EXPECT_FALSE(slot.mediation->useSurfaceView);
}

// Every answer that is not a proper profile falls back to the release
// configuration after its warning.
TEST(GroMoreStartup, ProfileAnswersAndFailuresFallBackToRelease) {
    // No behaviour means that no server is running at all. trust tells whether the client accepts
    // the server's certificate.
    struct Case {
        const char* name;
        std::optional<Behaviour> behaviour;
        LoopbackHttpServer::Reply reply;
        bool trust;
        std::string warning;  // exact, or a prefix when it ends in "error="
    };
    // Several refused answers carry mode 0 on purpose: had the manager accepted one, it would have
    // chosen the test configuration and not mode 1. The HTTP 500 and certificate rows even have a
    // fully valid body, so there only the status or the failed handshake can be the reason for the
    // fallback.
    const Case cases[] = {
        {"mode 2", Behaviour::Answer, {200, R"({"ok":true,"mode":2})"}, true,
         R"(CSJ_INTEGRATION ad_profile_invalid response={"ok":true,"mode":2})"},
        {"ok false", Behaviour::Answer, {200, R"({"ok":false,"mode":0})"}, true,
         R"(CSJ_INTEGRATION ad_profile_invalid response={"ok":false,"mode":0})"},
        {"missing ok", Behaviour::Answer, {200, R"({"mode":1})"}, true,
         R"(CSJ_INTEGRATION ad_profile_invalid response={"mode":1})"},
        {"empty body", Behaviour::Answer, {200, ""}, true, "CSJ_INTEGRATION ad_profile_invalid response="},
        {"malformed", Behaviour::Answer, {200, "{ok:true"}, true, "CSJ_INTEGRATION ad_profile_invalid response={ok:true"},
        {"a list", Behaviour::Answer, {200, "[1]"}, true, "CSJ_INTEGRATION ad_profile_invalid response=[1]"},
        {"ok as text", Behaviour::Answer, {200, R"({"ok":"true","mode":0})"}, true,
         R"(CSJ_INTEGRATION ad_profile_invalid response={"ok":"true","mode":0})"},
        {"HTTP 500", Behaviour::Answer, {500, R"({"ok":true,"mode":0})"}, true,
         "CSJ_INTEGRATION ad_profile_request_failed error=HTTP 500"},
        {"no server", std::nullopt, {}, true, "CSJ_INTEGRATION ad_profile_request_failed error="},
        {"garbage", Behaviour::Garbage, {}, true, "CSJ_INTEGRATION ad_profile_request_failed error="},
        {"connection dropped", Behaviour::Close, {}, true, "CSJ_INTEGRATION ad_profile_request_failed error="},
        {"certificate does not verify", Behaviour::Answer, {200, R"({"ok":true,"mode":0})"}, false,
         "CSJ_INTEGRATION ad_profile_request_failed error="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply is set for every row, though it matters only to those whose server answers.
        AdsWorld::Options o = AdsWorld::Options().serve(c.behaviour).answer(c.reply.status, c.reply.body);
        if (!c.trust) o.untrusted();
        AdsWorld ads(o);
        // Six seconds lie just above the 5 s request timeout, so even a failure that is noticed
        // only by timeout resolves within the limit.
        ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->adProfileResolved; }, 6));
        const auto warnings = ads.log().texts(LogLevel::Warning);
        // One failure must give one warning; a second would mean that the answer was handled
        // twice.
        ASSERT_EQ(warnings.size(), 1u);
        if (c.warning.ends_with("error=")) {
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. The text after "error=" comes from the network layer and is not fixed here,
            // only required to be there.
            EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << warnings[0];
            EXPECT_GT(warnings[0].size(), c.warning.size());  // the error text follows
        } else {
            EXPECT_EQ(warnings[0], c.warning);
        }
        EXPECT_TRUE(ads.hasLine(Tag + "ad_profile_selected mode=1 source=fallback appId=5403118 mediation=True"));
        EXPECT_TRUE(ads.hasLine(Tag + "ad_profile_resolved mode=1 source=fallback"));
        EXPECT_EQ(ads.manager()->activeAppName, "Velmora");
        EXPECT_TRUE(ads.manager()->activeUseMediation);
        ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }, 5));  // the SDK starts all the same
        // The name is a plain C string, so one side is made a std::string to compare the
        // characters and not the addresses.
        if (c.name == std::string("certificate does not verify")) {
            // The client breaks off during the TLS handshake, before it sends any HTTP, so the
            // server has no request to record.
            EXPECT_TRUE(ads.server()->requests().empty());
        }
    }
}

// The time is measured from the creation of the world and has to fall between 5.0 and 5.1 s, which
// leaves a few frames for the timeout to be noticed.
TEST(GroMoreStartup, ServerThatNeverAnswersGivesUpAtFiveSeconds) {
    AdsWorld ads(AdsWorld::Options().serve(Behaviour::NeverAnswer));
    const double began = ads.now();
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->adProfileResolved; }, 10));
    const double took = ads.now() - began;
    EXPECT_GE(took, 5.0);
    EXPECT_LE(took, 5.1);
    EXPECT_EQ(ads.log().texts(LogLevel::Warning),
              std::vector<std::string>({"CSJ_INTEGRATION ad_profile_request_failed error=Request timeout"}));
    EXPECT_TRUE(ads.hasLine(Tag + "ad_profile_resolved mode=1 source=fallback"));
}

TEST(GroMoreStartup, SecondInitializeOnlyLogs) {
    // A server that holds the answer keeps the profile pending until the
    // request times out, whatever the machine's speed.
    AdsWorld ads(AdsWorld::Options().serve(Behaviour::NeverAnswer));
    ads.runFor(1.0 / 60);  // the component starts: the profile request is on its way
    // The manager has already begun its own initialization, so this call is the second one. The
    // flag in the log line tells the two cases apart: first with the profile still pending, later
    // with everything finished.
    ads.manager()->InitializeSdk();
    EXPECT_TRUE(ads.hasLine(Tag + "init_duplicate_ignored profileResolved=False"));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }, 10));
    ads.manager()->InitializeSdk();
    EXPECT_TRUE(ads.hasLine(Tag + "init_duplicate_ignored profileResolved=True"));
    EXPECT_EQ(ads.server()->requests().size(), 1u);  // asked once per process
    // Neither extra call may reach the SDK, whether it comes during the start or after it.
    EXPECT_EQ(ads.sdk().startCalls(), 1);
}

TEST(GroMoreStartup, StartCallbackComesFromAnotherThreadThroughTheMainThreadQueue) {
    // Without a manager nobody else initializes or starts the SDK, so the callback seen here is
    // the test's own.
    AdsWorld ads(AdsWorld::Options().withoutManager());
    std::thread::id callbackThread;
    bool queuedThere = false;
    ads.sdk().initialize({});
    // The callback writes to locals by reference, so the run below has to outlast it while they
    // are still in scope.
    ads.sdk().start([&](bool, const std::string&) {
        callbackThread = std::this_thread::get_id();
        queuedThere = !MainThreadExecuteManager::IsInMainThread();
    });
    ads.runFor(1);
    // A default id means that the callback never ran. Without this check the next one would pass
    // for a callback that never came.
    EXPECT_NE(callbackThread, std::thread::id());
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    EXPECT_TRUE(queuedThere);
}

// A start can fail outright or succeed without the SDK being ready, and the manager has to treat
// both as final. What was waiting fails, and later requests are not left waiting.
TEST(GroMoreStartup, FailedOrUnreadySdkFailsWaitingAndLaterRequestsAndNeverLoadsBanners) {
    struct Case {
        const char* start;
        std::string resultLine;
    } cases[] = {
        {"fail", Tag + "init_result success=False ready=False message=simulated start failure"},
        {"not-ready", Tag + "init_result success=True ready=False message="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The one-second start delay leaves room to make the requests while the outcome is still
        // open.
        AdsWorld ads(AdsWorld::Options().set({{"ads.sim.start", c.start}, {"ads.sim.start.delay", "1"}}));
        ads.runFor(0.1);
        ads.requestReward();  // waits for the start
        ads.manager()->ShowBannerAd({});
        EXPECT_TRUE(ads.waitingPopupShown());
        ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkStartFinished; }, 5));
        EXPECT_TRUE(ads.hasLine(c.resultLine));
        // The waiting request is answered by a periodic check and not necessarily in the step that
        // finishes the start, so it gets a moment to notice.
        ads.runFor(0.1);
        ASSERT_EQ(ads.answers.size(), 1u);
        EXPECT_EQ(ads.answers[0].result, CallBackType::Fail);
        EXPECT_FALSE(ads.waitingPopupShown());
        // The version is logged only after a usable start.
        EXPECT_EQ(ads.countLines(Tag + "sdk_version="), 0u);

        ads.requestReward();  // refused at once, no popup
        // The second answer must be there without any time running, unlike the first, which had to
        // wait for the start.
        ASSERT_EQ(ads.answers.size(), 2u);
        EXPECT_EQ(ads.answers[1].result, CallBackType::Fail);
        EXPECT_FALSE(ads.waitingPopupShown());
        ads.manager()->ShowBannerAd({});
        // Long enough to reveal a delayed or repeated load; the preview delay of a development
        // build, for comparison, is 6 s.
        ads.runFor(15);
        EXPECT_TRUE(ads.sdk().rewardLoads().empty());
        EXPECT_TRUE(ads.sdk().bannerLoads().empty());
    }
}

TEST(GroMoreStartup, BannerRequestedWhileTheProfileResolvesLoadsRightAfterReady) {
    // The held answer keeps the profile unresolved for about 5 s, so the banner session at 0.5 s
    // is opened well before the SDK can load anything.
    AdsWorld ads(AdsWorld::Options().serve(Behaviour::NeverAnswer));
    ads.runFor(0.5);
    ads.manager()->ShowBannerAd({});
    EXPECT_TRUE(ads.hasLine(Tag + "banner_requested ready=False showing=False session=1"));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }, 10));
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 1u);  // in the same step as the first video load
    EXPECT_EQ(ads.sdk().rewardLoads().size(), 1u);
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->isShowingBanner; }, 3));
}

// A development build holds back its first loads for 6 s after the SDK is ready, for the banner
// and the video alike.
TEST(GroMoreStartup, DevelopmentBuildLoadsAfterThePreviewDelay) {
    AdsWorld ads(AdsWorld::Options().set({{"build.development", "true"}}));
    ads.runFor(1.0 / 60);
    ads.manager()->ShowBannerAd({});  // a session opened during start-up
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady; }));
    EXPECT_TRUE(ads.sdk().config()->debug);
    const double readyAt = ads.now();
    // The two runs close in on the delay from both sides: nothing may have loaded 5.9 s after
    // ready, and the load has to come within the following second but not before 6.0 s.
    ads.runFor(5.9);
    EXPECT_TRUE(ads.sdk().rewardLoads().empty());
    EXPECT_TRUE(ads.sdk().bannerLoads().empty());
    ASSERT_TRUE(ads.runUntil([&] { return !ads.sdk().rewardLoads().empty(); }, 1));
    EXPECT_GE(ads.now() - readyAt, 6.0 - 1e-6);
    EXPECT_EQ(ads.sdk().bannerLoads().size(), 1u);
}

// Destroys the manager at its busiest, with a banner on screen and a video that would never end by
// itself. The caller must still get an answer.
TEST(GroMoreStartup, DestroyedManagerFailsItsRequestAndReleasesWhatItHolds) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.play", "hang"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.manager()->ShowBannerAd({});
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->isShowingBanner; }, 3));
    ads.requestReward();
    ads.runFor(1);
    ASSERT_TRUE(ads.manager()->rewardAdShown);
    engine::destroy(ads.manager());
    // Gives the destruction a few frames to take effect. From here on the test reads the SDK, the
    // log and the scene, and no longer goes through the manager.
    ads.runFor(0.1);
    ASSERT_EQ(ads.answers.size(), 1u);
    EXPECT_EQ(ads.answers[0].result, CallBackType::Fail);
    EXPECT_TRUE(ads.hasLine(Tag + "reward_callback result=Fail name=游戏奖励 amount=1 request=1"));
    // These are weak references: an entry that has expired was freed along with its owners, and
    // one that is still alive must at least be disposed.
    for (const auto& v : ads.sdk().videos())
        if (auto video = v.lock()) {
            EXPECT_TRUE(video->disposed());
        }
    for (const auto& b : ads.sdk().banners())
        if (auto banner = b.lock()) {
            EXPECT_TRUE(banner->disposed());
        }
    EXPECT_EQ(engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo", true), nullptr);
    // The static access point must not keep handing out the destroyed manager.
    EXPECT_EQ(AdvertisementUtils::Get(), nullptr);
}

// A value that does not have the required form is logged as an error and replaced by the built-in
// default. The readers are static, so no world or manager is needed.
TEST(GroMoreStartup, DeploymentIdentifiersAreSettingsOfAFixedForm) {
    engine::LogCapture log;
    // A setting, the function that reads it, the value it must return and whether an error is due.
    struct Case {
        const char* key;
        const char* value;
        std::string (*read)();
        std::string expected;
        // Seven digits pass as an app id and eight are refused, giving the default 5403118. An
        // empty text is accepted for the release banner slot but not for the test app id. A host
        // may carry a port, but not a path or a query.
        bool refused;
    } cases[] = {
        {"ads.formal.appId", "1234567", &GroMoreAdvertisementManager::FormalAppId, "1234567", false},
        {"ads.formal.appId", "12345678", &GroMoreAdvertisementManager::FormalAppId, "5403118", true},
        {"ads.test.rewardCodeId", "12345678a", &GroMoreAdvertisementManager::TestRewardCodeId, "102917450", true},
        {"ads.formal.bannerCodeId", "", &GroMoreAdvertisementManager::FormalBannerCodeId, "", false},
        {"ads.test.appId", "", &GroMoreAdvertisementManager::TestAppId, "5198204", true},
        {"ads.profile.host", "ads.example.org:8443", &GroMoreAdvertisementManager::AdProfileUrl,
         "https://ads.example.org:8443/api/ad-profile", false},
        {"ads.profile.host", "evil.example/x?", &GroMoreAdvertisementManager::AdProfileUrl,
         "https://api.velmora.quietfern.com/api/ad-profile", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Scoped to one pass of the loop, so a row's value does not leak into the next.
        engine::ScopedSetting s(c.key, c.value);
        log.clear();
        EXPECT_EQ(c.read(), c.expected);
        // A refused value must be reported exactly once, and an accepted one, the empty banner
        // slot included, not at all.
        EXPECT_EQ(log.texts(LogLevel::Error).size(), c.refused ? 1u : 0u);
    }
}

}  // namespace
