/*
 * Covers which advertisement manager AdvertisementUtils installs and how the fake one answers
 * rewarded requests. Init needs the host object to exist first: it adds the manager named by the
 * setting to that object, and Get returns it from then on. A request is answered from a later
 * frame, so the tests step the world by known amounts and compare the recorded times with the time
 * of asking. Log lines are compared as well, which makes their exact wording part of what is
 * checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdvertisementUtils.h"
#include "ads/FakeAdvertisementManager.h"
#include "ads/GroMoreAdvertisementManager.h"
#include "ads/RewardAdRequest.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using CallBackType = IAdvertisementManager::CallBackType;

// One callback result with the clock time at which it arrived.
struct Answer {
    CallBackType result;
    double at;
};

class AdsTest : public ::testing::Test {
protected:
    void makeHost() {
        engine::GameObject* host = engine::GameObject::create(AdvertisementUtils::HostObjectName);
        world.dontDestroyOnLoad(host);
    }
    double now() const { return engine::Time::realtimeSinceStartup(); }
    // The returned callback holds a reference to the vector, so the vector must live until the
    // request is answered or the world stops running frames.
    IAdvertisementManager::RewardCallBack recorder(std::vector<Answer>& into) {
        return [this, &into](CallBackType r) { into.push_back({r, now()}); };
    }

    // Declared before the world, so the setting is made first and is still in place while the
    // world is destroyed.
    engine::ScopedSetting managerKind{AdvertisementUtils::ManagerSetting, "fake"};
    engine::World world;
};

TEST_F(AdsTest, DesktopGetsTheFakeManagerOnTheHostOnceForTheRun) {
    engine::ScopedSetting platformDefault(AdvertisementUtils::ManagerSetting, "");
    // With the setting erased, the kind has to come from the platform's default and not from the
    // fixture's "fake".
    engine::Settings::global().erase(AdvertisementUtils::ManagerSetting);
    EXPECT_EQ(AdvertisementUtils::ChosenManagerKind(), "fake");  // this build is not a phone

    engine::LogCapture log;
    makeHost();
    AdvertisementUtils::Init();
    IAdvertisementManager* manager = AdvertisementUtils::Get();
    ASSERT_NE(manager, nullptr);
    auto* fake = dynamic_cast<FakeAdvertisementManager*>(manager);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->gameObject()->name(), "DontDestroyManager");
    EXPECT_EQ(log.texts(), std::vector<std::string>({"AdvertisementUtils AddManager FakeAdvertisementManager"}));

    AdvertisementUtils::Init();  // never replaced
    EXPECT_EQ(AdvertisementUtils::Get(), manager);
    EXPECT_EQ(fake->gameObject()->getComponents<FakeAdvertisementManager>().size(), 1u);

    log.clear();
    // A banner request leaves no log line, so the only one expected below is that of HideBannerAd.
    manager->ShowBannerAd({});
    manager->HideBannerAd();
    EXPECT_EQ(log.texts(), std::vector<std::string>({"FakeAdvertisementManager.HideBannerAd"}));
}

TEST_F(AdsTest, TwoRewardedRequestsWithinATenthOfASecondBothSucceedEachAfterATenth) {
    makeHost();
    AdvertisementUtils::Init();
    IAdvertisementManager* manager = AdvertisementUtils::Get();
    ASSERT_NE(manager, nullptr);
    engine::LogCapture log;
    std::vector<Answer> first, second;
    const double firstAt = now();
    manager->ShowRewardAd(recorder(first), {RewardAdRequest("体力", 20)});
    world.runFrame(0.05);
    const double secondAt = now();
    manager->ShowRewardAd(recorder(second), {});
    // The clock now stands at 0.09 s after the first request, just short of its 0.1 s.
    world.runFrame(0.04);
    EXPECT_TRUE(first.empty());  // nothing is answered before its 0.1 s
    // The second request was made at 0.05 s and is due at 0.15 s; thirty frames of 0.01 s run on
    // to 0.39 s, well past both.
    for (int i = 0; i < 30; ++i) world.runFrame(0.01);

    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].result, CallBackType::Success);
    EXPECT_EQ(second[0].result, CallBackType::Success);
    // The lower bound allows 0.0001 s of clock rounding. The upper one allows a single frame of
    // 0.01 s and a little more, as an answer can only come on a frame.
    EXPECT_GE(first[0].at, firstAt + 0.1 - 1e-4);
    EXPECT_LT(first[0].at, firstAt + 0.1 + 0.011);
    EXPECT_GE(second[0].at, secondAt + 0.1 - 1e-4);
    EXPECT_LT(second[0].at, secondAt + 0.1 + 0.011);
    EXPECT_LT(first[0].at, second[0].at);
    EXPECT_EQ(log.texts(), std::vector<std::string>(2, "FakeAdvertisementManager.ShowRewardAd"));
}

TEST_F(AdsTest, SettingsScriptTheAnswerAndTheDelay) {
    makeHost();
    AdvertisementUtils::Init();
    IAdvertisementManager* manager = AdvertisementUtils::Get();
    ASSERT_NE(manager, nullptr);
    struct Case {
        const char* result;
        CallBackType expected;
    };
    for (Case c : {Case{"fail", CallBackType::Fail}, Case{"skip", CallBackType::Skip},
                   Case{"success", CallBackType::Success}}) {
        // Both settings change after Init, so this passes only if the manager reads them at the
        // request or later, not once when it is created.
        engine::ScopedSetting result(FakeAdvertisementManager::ResultSetting, c.result);
        engine::ScopedSetting delay(FakeAdvertisementManager::DelaySetting, "2");
        std::vector<Answer> answers;
        const double at = now();
        manager->ShowRewardAd(recorder(answers), {});
        // 1.9 s is short of the 2 s delay, and the 0.2 s that follow carry the clock to 2.1 s.
        world.runFor(1.9);
        EXPECT_TRUE(answers.empty()) << c.result;
        world.runFor(0.2);
        ASSERT_EQ(answers.size(), 1u) << c.result;
        EXPECT_EQ(answers[0].result, c.expected) << c.result;
        EXPECT_GE(answers[0].at, at + 2 - 1e-4);
        world.runFor(1.0);
        EXPECT_EQ(answers.size(), 1u);  // answered once
    }

    engine::LogCapture log;
    // Neither value can be used. Each one logs an error, the answer becomes Fail, and it still
    // arrives within 0.2 s, so a bad delay does not hold up the request.
    engine::ScopedSetting badResult(FakeAdvertisementManager::ResultSetting, "maybe");
    engine::ScopedSetting badDelay(FakeAdvertisementManager::DelaySetting, "soon");
    std::vector<Answer> answers;
    manager->ShowRewardAd(recorder(answers), {});
    world.runFor(0.2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, CallBackType::Fail);
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 2u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ads.fake.result must be success, fail or skip, not \"maybe\""));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ads.fake.delay"));
}

TEST_F(AdsTest, NoHostObjectLeavesTheManagerAbsent) {
    engine::LogCapture log;
    AdvertisementUtils::Init();
    EXPECT_EQ(AdvertisementUtils::Get(), nullptr);
    // Without a host object Init logs one error and returns, and Get stays null, so callers have
    // to check it.
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>({"AdvertisementUtils AddManager obj is null"}));
}

TEST_F(AdsTest, MediationSettingPicksTheMediationManagerAndUnknownKindsAreErrors) {
    makeHost();
    {
        engine::ScopedSetting kind(AdvertisementUtils::ManagerSetting, "mediation");
        engine::LogCapture log;
        AdvertisementUtils::Init();
        auto* manager = dynamic_cast<GroMoreAdvertisementManager*>(AdvertisementUtils::Get());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->gameObject()->name(), "DontDestroyManager");
        EXPECT_EQ(log.texts(), std::vector<std::string>({"AdvertisementUtils AddManager GroMoreAdvertisementManager"}));
        // Init only adds the component. No frame has run yet, so it has not started.
        EXPECT_FALSE(manager->sdkInitializationStarted);  // start-up begins when the component starts
        EXPECT_EQ(engine::GameObject::find("DontDestroyManager")->getComponent<FakeAdvertisementManager>(), nullptr);
        // Init never replaces a manager that exists, so this one has to go before the next block
        // can try another kind.
        engine::destroyImmediate(manager);
    }
    {
        // Kinds are compared with case: "Fake" is not "fake", and an unknown kind installs
        // nothing.
        engine::ScopedSetting kind(AdvertisementUtils::ManagerSetting, "Fake");
        engine::LogCapture log;
        AdvertisementUtils::Init();
        EXPECT_EQ(AdvertisementUtils::Get(), nullptr);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "unknown ads.manager \"Fake\""));
    }
}

// Uses no fixture, because the world has to end inside the test. Get must then return null and not
// a pointer into the destroyed world.
TEST(AdsLifetime, AManagerOfAnEndedWorldReadsAsAbsent) {
    engine::ScopedSetting kind(AdvertisementUtils::ManagerSetting, "fake");
    {
        engine::World world;
        world.dontDestroyOnLoad(engine::GameObject::create(AdvertisementUtils::HostObjectName));
        AdvertisementUtils::Init();
        EXPECT_NE(AdvertisementUtils::Get(), nullptr);
    }
    EXPECT_EQ(AdvertisementUtils::Get(), nullptr);
}

}  // namespace
