// The rewarded-video flow of the mediation manager, driven by the simulated
// SDK's settings on virtual time (its 10 s, 30 s and 180 s watchdogs cost
// no real time).
#include <gtest/gtest.h>

#include <stdexcept>

#include "AdsWorld.h"
#include "ads/WaitAdvertisementNotification.h"
#include "engine/core/Time.h"
#include "engine/adsdk/SimulatedRewardVideo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/controls/Button.h"

namespace {

// Plays rewarded-video requests through the manager and checks the caller's answer, the log and
// the state left behind. A test builds an AdsWorld whose ads.sim settings script the video, runs
// virtual time until the start-up preload is where it is wanted, then calls requestReward, whose
// results collect in ads.answers with their times. Two counters are logged as "request=":
// reward_load, reward_loaded, reward_cached and reward_load_stale carry a load's number, while
// reward_requested, reward_show and reward_callback carry the caller's request. They drift apart
// once a video is replaced, so read an expected number against its own counter.
const std::string Tag = "CSJ_INTEGRATION ";

// The SDK's list holds weak references, so looking a video up does not keep it alive. Null means
// either that there is no i-th video or that its last owner has let go, and callers have to allow
// for both.
std::shared_ptr<engine::adsdk::SimulatedRewardVideo> video(AdsWorld& ads, size_t i) {
    return i < ads.sdk().videos().size() ? ads.sdk().videos()[i].lock() : nullptr;
}

// Every row of the failure table, and the results of a normal close.
TEST(GroMoreReward, OutcomesOfOneRequest) {
    // One scripted outcome: the settings that cause it, the state to reach before asking, and what
    // the caller and the log must show.
    struct Row {
        const char* name;
        std::map<std::string, std::string> settings;
        bool needsCachedVideo;  // else: only the start-up preload's answer
        CallBackType result;
        std::string line;           // the row's own log line
        double minSeconds, maxSeconds;  // from the request to the answer
    };
    // The rows without a cached video are those whose settings keep one from ever becoming ready,
    // so waiting for it would only run out the limit. The bounds are virtual seconds: "showing
    // raises" has 0 and 0 because its answer must come at the very time of the request, while the
    // three timeouts start at their watchdog's length, with 0.3 s more for "never closed", whose
    // video has to appear first.
    const Row rows[] = {
        {"played to the end with a valid reward", {{"ads.sim.reward.play", "complete"}}, true, CallBackType::Success,
         Tag + "reward_closed_result result=Success granted=True skipped=False completed=True request=1", 15.8, 16.5},
        {"reward reported invalid", {{"ads.sim.reward.play", "complete"}, {"ads.sim.reward.valid", "false"}}, true,
         CallBackType::Fail, Tag + "reward_closed_result result=Fail granted=False skipped=False completed=True request=1",
         15.8, 16.5},
        {"closed without reward after a skip", {{"ads.sim.reward.play", "skip"}}, true, CallBackType::Skip,
         Tag + "reward_closed_result result=Skip granted=False skipped=True completed=False request=1", 6.0, 6.5},
        {"closed without reward, no skip", {{"ads.sim.reward.play", "close"}}, true, CallBackType::Fail,
         Tag + "reward_closed_result result=Fail granted=False skipped=False completed=False request=1", 5.5, 6.0},
        {"load error", {{"ads.sim.reward.load", "error"}, {"ads.sim.reward.errorCode", "40018"},
                        {"ads.sim.reward.errorMessage", "slot has no ad"}},
         false, CallBackType::Fail, Tag + "reward_load_error code=40018 message=slot has no ad", 0.9, 1.2},
        {"empty video", {{"ads.sim.reward.load", "empty"}}, false, CallBackType::Fail,
         Tag + "reward_load_error code=-1 message=Reward callback returned an empty ad", 0.9, 1.2},
        {"showing raises", {{"ads.sim.reward.show", "error"}}, true, CallBackType::Fail,
         Tag + "reward_show_error request=1 message=simulated show failure", 0, 0},
        {"never shown", {{"ads.sim.reward.show", "silent"}}, true, CallBackType::Fail,
         Tag + "reward_show_timeout request=1", 10, 10.2},
        {"never closed", {{"ads.sim.reward.play", "hang"}}, true, CallBackType::Fail,
         Tag + "reward_playback_timeout request=1", 180.3, 180.6},
        {"playback error", {{"ads.sim.reward.play", "error"}}, true, CallBackType::Fail,
         Tag + "reward_video_error request=1", 1.3, 1.4},
        {"no ready video within 30 s", {{"ads.sim.reward.cache", "never"}}, false, CallBackType::Fail,
         Tag + "reward_wait_timeout request=1", 30, 30.2},
    };
    // A new world per row starts the counters again, which is why the expected lines can all say
    // request=1.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdsWorld ads(AdsWorld::Options().set(row.settings));
        // A request made while the preload is still under way would wait for that load and shift
        // the measured times, so both branches first let the preload come to an end.
        if (row.needsCachedVideo)
            ASSERT_TRUE(ads.runUntilReadyAndCached());
        else
            ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->sdkReady && !ads.manager()->rewardLoading; }, 200));
        // The short run lets trailing reports of the preload arrive before the log is emptied.
        // What is counted below then belongs to the request alone; a failing load setting, for
        // one, applies to the preload as well as to the request's own load.
        ads.runFor(0.2);
        ads.log().clear();
        const double requestedAt = ads.now();
        ads.requestReward();
        ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 200));
        // Another second after the answer gives a late report or a leftover watchdog the chance to
        // answer again, which the size check would catch.
        ads.runFor(1);
        ASSERT_EQ(ads.answers.size(), 1u);  // exactly one result
        EXPECT_EQ(ads.answers[0].result, row.result);
        const double took = ads.answers[0].at - requestedAt;
        // The micro-second of slack absorbs rounding in the summed frame times. For the row with 0
        // and 0 it still demands an answer within the same frame.
        EXPECT_GE(took, row.minSeconds - 1e-6);
        EXPECT_LE(took, row.maxSeconds + 1e-6);
        EXPECT_EQ(ads.countLines(row.line), 1u) << row.line;
        // Spells the result the way the manager logs it, so the callback line can be put together
        // for the row.
        const char* resultName = row.result == CallBackType::Success ? "Success"
                                 : row.result == CallBackType::Skip  ? "Skip"
                                                                     : "Fail";
        EXPECT_TRUE(ads.hasLine(Tag + "reward_callback result=" + resultName + " name=游戏奖励 amount=1 request=1"));
        // After a failure nothing is preloaded; after Success or Skip the next video is.
        const bool failed = row.result == CallBackType::Fail;
        EXPECT_EQ(ads.hasLine(Tag + "reward_prefetch_skipped_after_failure"), failed);
        // One second after the answer the next load may be running or already finished, so either
        // sign of a preload counts. After a failure both must be absent.
        EXPECT_EQ(ads.manager()->rewardLoading || ads.manager()->rewardAd != nullptr, !failed);
        EXPECT_FALSE(ads.waitingPopupShown());
        EXPECT_FALSE(ads.manager()->rewardRequestActive);
        // Zero stands for no active request. A number left here would make the manager look busy
        // to the next caller.
        EXPECT_EQ(ads.manager()->activeRewardRequestId, 0);
        // A video that failed or was watched is released.
        if (auto first = video(ads, 0); first && row.needsCachedVideo) {
            // The check needs a video that is still referenced somewhere; if the weak reference
            // has expired there is nothing left to ask. Rows without a cached video are left out,
            // as their first video was not the one shown.
            EXPECT_TRUE(first->disposed());
        }
    }
}

TEST(GroMoreReward, ASecondRequestWhileAVideoPlaysFailsAtOnceAndTheFirstGetsItsOwn) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.play", "complete"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.requestReward();
    ads.runFor(2);
    std::vector<CallBackType> second;
    ads.manager()->ShowRewardAd([&](CallBackType r) { second.push_back(r); }, {});
    // No time has run since the call, so the refusal must be delivered before ShowRewardAd
    // returns. The active number stays 1, which shows that the refused call did not take over the
    // running request.
    EXPECT_EQ(second, std::vector<CallBackType>({CallBackType::Fail}));
    EXPECT_TRUE(ads.answers.empty());
    EXPECT_EQ(ads.manager()->activeRewardRequestId, 1);
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 20));
    EXPECT_EQ(ads.answers[0].result, CallBackType::Success);
    EXPECT_EQ(ads.countLines(Tag + "reward_callback "), 1u);  // the refused one is not logged
}

// A stored video is tied to the reward name and amount it was loaded for. A request for another
// pair must not be served with it.
TEST(GroMoreReward, DescriptorMismatchReleasesTheVideoAndLoadsTheRequestedOne) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.play", "complete"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    // A finished 体力/20 request leaves a 体力/20 video preloaded.
    ads.requestReward(std::pair<std::string, int>("体力", 20));
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 30));
    // The answer only marks the start of the next preload; the mismatch below needs that video
    // stored, so wait for it too.
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    EXPECT_EQ(ads.manager()->rewardAdName, "体力");
    EXPECT_EQ(ads.manager()->rewardAdAmount, 20);
    // Holding a strong reference keeps the object readable after the manager has dropped it. The
    // weak entry alone might have expired by the time disposed() is asked.
    auto stored = ads.sdk().videos().back().lock();
    ads.log().clear();
    ads.requestReward(std::pair<std::string, int>("提示点", 40));
    EXPECT_TRUE(ads.hasLine(Tag + "reward_cached_descriptor_mismatch cachedName=体力 cachedAmount=20 "
                                  "requestedName=提示点 requestedAmount=40"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->disposed());
    // This number counts loads and not requests. Replacing a video moves it on by two, one for
    // giving up the old video and one for the new load: 1 is the start-up preload, 3 the 体力 video,
    // 5 the preload after it and 7 this one.
    EXPECT_TRUE(ads.hasLine(Tag + "reward_load codeId=103482716 name=提示点 amount=40 request=7"));
    EXPECT_TRUE(ads.waitingPopupShown());
    ASSERT_TRUE(ads.runUntil([&] { return ads.answers.size() == 2; }, 30));
    EXPECT_EQ(ads.answers[1].result, CallBackType::Success);
}

// The three-second load delay leaves the default preload unanswered while a different reward is
// asked for. Its answers still arrive later and must be told apart by their load number.
TEST(GroMoreReward, LoadInFlightForAnotherRewardIsInvalidatedAndItsAnswersAreStale) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.loadDelay", "3"}, {"ads.sim.reward.play", "complete"}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->rewardLoading; }));  // the default preload
    auto first = video(ads, 0);  // still held by the SDK until it answers
    ASSERT_TRUE(first);
    ads.requestReward(std::pair<std::string, int>("相册解锁", 1));
    EXPECT_TRUE(ads.hasLine(Tag + "reward_loading_descriptor_mismatch loadingName=游戏奖励 loadingAmount=1 "
                                  "requestedName=相册解锁 requestedAmount=1"));
    EXPECT_TRUE(ads.hasLine(Tag + "reward_load_invalidated"));
    // The preload was load 1, invalidating it moves the counter to 2, and the replacement becomes
    // 3. An answer carrying 1 therefore no longer matches.
    EXPECT_TRUE(ads.hasLine(Tag + "reward_load codeId=103482716 name=相册解锁 amount=1 request=3"));
    ASSERT_TRUE(ads.runUntil([&] { return ads.hasLine(Tag + "reward_load_stale request=1"); }, 5));
    EXPECT_TRUE(first->disposed());  // a stale video is released at once
    // The cache report of the old load comes separately from its load answer and has to be turned
    // away as well, or it would mark the new video as cached too early.
    ASSERT_TRUE(ads.runUntil([&] { return ads.hasLine(Tag + "reward_cached_stale source=without_ad request=1"); }, 2));
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 30));
    EXPECT_EQ(ads.answers[0].result, CallBackType::Success);
}

// The cache report arrives while no video is stored, hence ready=False. The manager has to
// remember it, so that the load answer that follows can store the video as cached at once.
TEST(GroMoreReward, CacheReportBeforeTheLoadStoresTheVideoCachedAndTheWaitShowsIt) {
    // With "hang" the video stays on screen, so the shown state can be looked at without racing
    // against its end.
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.cache", "before"}, {"ads.sim.reward.play", "hang"}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->rewardLoading; }));
    ads.requestReward();  // matches the preload in flight: waits for it
    EXPECT_TRUE(ads.waitingPopupShown());
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->rewardAd != nullptr; }, 5));
    EXPECT_TRUE(ads.hasLine(Tag + "reward_cached source=without_ad ready=False request=1"));
    EXPECT_TRUE(ads.hasLine(Tag + "reward_loaded cached=True request=1"));
    const double storedAt = ads.now();
    ASSERT_TRUE(ads.runUntil([&] { return ads.hasLine(Tag + "reward_show request=1"); }, 1));
    // The wait looks for a ready video every 0.1 s, and a frame lasts 1/60 s. The video may thus
    // be shown up to about 0.117 s after it was stored.
    EXPECT_LE(ads.now() - storedAt, 0.1 + 1.0 / 60 + 1e-6);  // the next 0.1-second test
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->rewardAdShown; }, 1));
    EXPECT_FALSE(ads.waitingPopupShown());
}

TEST(GroMoreReward, CacheReportWithTheVideoArgument) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.cache", "with-ad"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    EXPECT_TRUE(ads.hasLine(Tag + "reward_cached source=with_ad ready=True request=1"));
}

// The close comes first, with the reward still missing, so the result is held back for a short
// grace period. The pending line says granted=False and the final one granted=True.
TEST(GroMoreReward, RewardReportAfterTheCloseWithinTheGraceCountsAndDuplicateClosesAreIgnored) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.play", "complete"},
                               {"ads.sim.reward.arrival", "after-close"},
                               {"ads.sim.reward.closeReports", "2"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.requestReward();
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 30));
    EXPECT_EQ(ads.answers[0].result, CallBackType::Success);
    // The SDK reports the close twice here, and a second pending line would mean that the
    // duplicate had started another grace period.
    EXPECT_EQ(ads.countLines(Tag + "reward_closed_pending "), 1u);
    EXPECT_TRUE(ads.hasLine(Tag + "reward_closed_pending granted=False skipped=False completed=True request=1"));
    EXPECT_TRUE(ads.hasLine(Tag + "reward_closed_result result=Success granted=True skipped=False completed=True request=1"));
}

TEST(GroMoreReward, SuccessPreloadsTheSameRewardAndTheSameRequestThenShowsWithoutThePopup) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.play", "complete"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.requestReward(std::pair<std::string, int>("提示点", 40));  // mismatch: loads on demand
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 30));
    // The on-demand load was number 3. Number 5 is the preload that follows the success, and it is
    // already logged when the answer is seen.
    EXPECT_TRUE(ads.hasLine(Tag + "reward_load codeId=103482716 name=提示点 amount=40 request=5"));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.log().clear();
    ads.requestReward(std::pair<std::string, int>("提示点", 40));
    EXPECT_TRUE(ads.hasLine(Tag + "reward_requested name=提示点 amount=40 sdkReady=True loaded=True cached=True request=2"));
    // Nothing has run since the request, so the stored video is shown within the call itself. That
    // leaves no wait for a popup to cover, and the log holds no new load.
    EXPECT_TRUE(ads.hasLine(Tag + "reward_show request=2"));
    EXPECT_FALSE(ads.waitingPopupShown());
    EXPECT_EQ(ads.countLines(Tag + "reward_load "), 0u);
}

// Cancelling ends the caller's request only. The load belongs to the manager and stays usable for
// whoever asks next.
TEST(GroMoreReward, CancellingTheWaitFailsButTheLoadGoesOnForALaterRequest) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.loadDelay", "4"}, {"ads.sim.reward.play", "hang"}}));
    ASSERT_TRUE(ads.runUntil([&] { return ads.manager()->rewardLoading; }));
    ads.requestReward();
    ASSERT_TRUE(ads.waitingPopupShown());
    engine::GameObject* popup = engine::GameObject::find("WaitAdvertisementNotification");
    ASSERT_NE(popup, nullptr);
    popup->getComponent<WaitAdvertisementNotification>()->cancelBtn->press();
    // The press must answer within the same call, as no time passes between it and this check.
    ASSERT_EQ(ads.answers.size(), 1u);
    EXPECT_EQ(ads.answers[0].result, CallBackType::Fail);
    EXPECT_TRUE(ads.hasLine(Tag + "reward_wait_cancelled"));
    EXPECT_TRUE(ads.manager()->rewardLoading);  // not invalidated
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.requestReward();
    // The cancelled request used up number 1, so the one that shows the video is 2.
    EXPECT_TRUE(ads.hasLine(Tag + "reward_show request=2"));
}

TEST(GroMoreReward, AnErrorInTheCallersCallbackIsLoggedAndThePreloadStillStarts) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.play", "skip"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    // This callback does not feed ads.answers, so the test has to wait for the logged result
    // instead.
    ads.manager()->ShowRewardAd([](CallBackType) { throw std::runtime_error("caller broke"); }, {});
    ASSERT_TRUE(ads.runUntil([&] { return ads.countLines(Tag + "reward_callback result=Skip") == 1; }, 20));
    EXPECT_TRUE(ads.log().contains(engine::LogLevel::Error, "caller broke"));
    // The exception must not escape into the manager's closing steps, because the next preload
    // comes after the callback.
    EXPECT_TRUE(ads.manager()->rewardLoading);
    EXPECT_TRUE(ads.hasLine(Tag + "reward_load codeId=103482716 name=游戏奖励 amount=1 request=3"));
}

TEST(GroMoreReward, WatchdogsRunOnRealTimeWhileTheGameIsPaused) {
    AdsWorld ads(AdsWorld::Options().set({{"ads.sim.reward.show", "silent"}}));
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    engine::Time::setTimeScale(0);
    ads.requestReward();
    // At scale 0 a watchdog on game time would never move on, and this wait would give up at 11 s.
    // The 10 s show watchdog has to fire before that.
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 11));
    engine::Time::setTimeScale(1);
    EXPECT_TRUE(ads.hasLine(Tag + "reward_show_timeout request=1"));
}

TEST(GroMoreReward, ThePersonWatchingUsesTheOverlaysButtons) {
    AdsWorld ads;  // ads.sim.reward.play defaults to the person watching
    ASSERT_TRUE(ads.runUntilReadyAndCached());
    ads.requestReward();
    ads.runFor(1);
    // Passing true finds inactive objects too, which is needed because both buttons exist but are
    // still hidden at this point.
    engine::GameObject* skip = engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo/Skip", true);
    engine::GameObject* close = engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo/Close", true);
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(skip->activeSelf());  // offered after 5 s
    EXPECT_FALSE(close->activeSelf());
    // Together with the second above this makes 5.5 s, just past the moment when skipping is
    // offered.
    ads.runFor(4.5);
    ASSERT_TRUE(skip->activeSelf());
    skip->getComponent<engine::Button>()->press();
    // Skipping does not close the video. It only brings up the close button, and the answer
    // follows once that is pressed.
    EXPECT_TRUE(close->activeSelf());
    close->getComponent<engine::Button>()->press();
    ASSERT_TRUE(ads.runUntil([&] { return !ads.answers.empty(); }, 1));
    EXPECT_EQ(ads.answers[0].result, CallBackType::Skip);
    ads.runFor(0.1);
    EXPECT_EQ(engine::GameObject::findInScenes("SimulatedAdOverlay/RewardVideo", true), nullptr);
}

}  // namespace
