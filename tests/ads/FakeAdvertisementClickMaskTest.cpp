/*
 * Checks how long the click mask stays up while the fake advertisement manager has a rewarded
 * request open. A request puts the shared mask into ClickMaskEffect::clickMaskEffectData, frames
 * of a fixed length move the clock, and the manager's timer then answers the callback and lets the
 * mask go. The fixture builds the effect manager before AdvertisementUtils::Init, and the tests
 * look both at the shared handle and at the mask objects that are really active.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/AdvertisementUtils.h"
#include "ads/FakeAdvertisementManager.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSource.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "ui/ClickMaskEffect.h"
#include "ui/UIEffectManager.h"
#include "ui/UiComponents.h"

namespace {

using CallBackType = IAdvertisementManager::CallBackType;

// The fake manager over a real effect manager on "MasterCanvas", with the
// shipped click-mask template.
class FakeAdvertisementMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& catalogue = engine::AssetCatalogue::global();
        catalogue.reset();
        engine::registerEngineTypes(catalogue);
        registerUiComponents();
        // The handle is static and outlives a world, so a mask left by an earlier test must not be
        // taken for this one's.
        ClickMaskEffect::clickMaskEffectData.reset();
        world = std::make_unique<engine::World>();
        // This bare world has no Application, so the asset catalogue is updated from a hook in
        // each frame's Routines pass.
        world->addPassHook(engine::FramePass::Routines, [] { engine::AssetCatalogue::global().update(); });
        engine::GameObject* canvas = engine::GameObject::createUI("MasterCanvas");
        canvas->addComponent<engine::Canvas>();
        engine::GameObject* host = engine::GameObject::create(AdvertisementUtils::HostObjectName);
        world->dontDestroyOnLoad(host);
        host->addComponent<UIEffectManager>();
        AdvertisementUtils::Init();
        manager = AdvertisementUtils::Get();
    }
    void TearDown() override {
        // The mask handle goes while its world still exists, and the world goes before the
        // catalogue its objects were made from.
        ClickMaskEffect::clickMaskEffectData.reset();
        world.reset();
        engine::AssetCatalogue::global().reset();
    }
    // Copies of the mask template currently active.
    size_t masksShowing() const {
        // Counts active objects only, as an entry can be listed here while its object is gone or
        // switched off.
        size_t n = 0;
        for (auto& data : UIEffectManager::Instance->usingEffectDic[ClickMaskEffect::LoadStr])
            if (data->gameObject && data->gameObject->activeSelf()) ++n;
        return n;
    }

    // A member is constructed before SetUp runs, so the setting is already in force when Init
    // picks the manager.
    engine::ScopedSetting kind{AdvertisementUtils::ManagerSetting, "fake"};
    std::unique_ptr<engine::World> world;
    IAdvertisementManager* manager = nullptr;
};

TEST_F(FakeAdvertisementMaskTest, TheMaskIsHeldUntilTheFirstAnswer) {
    ASSERT_NE(manager, nullptr);
    std::vector<CallBackType> first, second;
    manager->ShowRewardAd([&](CallBackType r) { first.push_back(r); }, {});
    ASSERT_TRUE(ClickMaskEffect::clickMaskEffectData);
    // Kept to compare with after the second request, which must reuse this mask and not make
    // another.
    auto held = ClickMaskEffect::clickMaskEffectData;
    world->runFrame(0.05);
    manager->ShowRewardAd([&](CallBackType r) { second.push_back(r); }, {});
    EXPECT_EQ(ClickMaskEffect::clickMaskEffectData, held);  // one shared mask
    world->runFrame(0.02);
    EXPECT_EQ(masksShowing(), 1u);

    while (first.empty()) world->runFrame(0.01);
    EXPECT_FALSE(ClickMaskEffect::clickMaskEffectData);  // released by the first timer
    EXPECT_TRUE(second.empty());
    world->runFrame(0.01);
    world->runFrame(0.01);
    EXPECT_EQ(masksShowing(), 0u);
    // The second request was made at 0.05 s and is due at 0.15 s. The first answer comes at about
    // 0.1 s and two frames follow, so ten more frames of 0.01 s reach about 0.22 s.
    for (int i = 0; i < 10; ++i) world->runFrame(0.01);
    EXPECT_EQ(first, std::vector<CallBackType>({CallBackType::Success}));
    EXPECT_EQ(second, std::vector<CallBackType>({CallBackType::Success}));
}

TEST_F(FakeAdvertisementMaskTest, AnAnswerOutlivesASceneChangeBeforeItFires) {
    ASSERT_NE(manager, nullptr);
    auto scenes = std::make_shared<engine::CodeSceneSource>();
    scenes->add("Scenes/Next.unity", [] { engine::GameObject::create("NextRoot"); });
    world->setSceneSource(scenes);

    std::vector<CallBackType> answers;
    std::vector<double> answeredAt;
    const double askedAt = engine::Time::realtimeSinceStartup();
    manager->ShowRewardAd(
        [&](CallBackType r) {
            answers.push_back(r);
            answeredAt.push_back(engine::Time::realtimeSinceStartup());
        },
        {});
    world->runFrame(0.05);
    world->loadScene("Scenes/Next.unity");  // the timer's scene goes before 0.1 s
    world->runFrame(0.01);
    ASSERT_NE(engine::GameObject::find("NextRoot"), nullptr);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(ClickMaskEffect::clickMaskEffectData) << "still waiting, taps still swallowed";

    for (int i = 0; i < 20; ++i) world->runFrame(0.01);
    EXPECT_EQ(answers, std::vector<CallBackType>({CallBackType::Success}));
    ASSERT_EQ(answeredAt.size(), 1u);
    EXPECT_GE(answeredAt[0], askedAt + 0.1 - 1e-4) << "not earlier than it would have been";
    // Leaves room for two frames of 0.01 s after the due time, plus 0.001 s for rounding.
    EXPECT_LT(answeredAt[0], askedAt + 0.1 + 0.021);
    EXPECT_FALSE(ClickMaskEffect::clickMaskEffectData);
    EXPECT_EQ(masksShowing(), 0u);
    EXPECT_EQ(dynamic_cast<FakeAdvertisementManager*>(manager)->PendingCount(), 0u);
}

}  // namespace
