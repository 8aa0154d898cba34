#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/AdvertisementUtils.h"
#include "ads/FakeAdvertisementManager.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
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
        ClickMaskEffect::clickMaskEffectData.reset();
        world = std::make_unique<engine::World>();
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
        ClickMaskEffect::clickMaskEffectData.reset();
        world.reset();
        engine::AssetCatalogue::global().reset();
    }
    // Copies of the mask template currently active.
    size_t masksShowing() const {
        size_t n = 0;
        for (auto& data : UIEffectManager::Instance->usingEffectDic[ClickMaskEffect::LoadStr])
            if (data->gameObject && data->gameObject->activeSelf()) ++n;
        return n;
    }

    engine::ScopedSetting kind{AdvertisementUtils::ManagerSetting, "fake"};
    std::unique_ptr<engine::World> world;
    IAdvertisementManager* manager = nullptr;
};

TEST_F(FakeAdvertisementMaskTest, TheMaskIsHeldUntilTheFirstAnswer) {
    ASSERT_NE(manager, nullptr);
    std::vector<CallBackType> first, second;
    manager->ShowRewardAd([&](CallBackType r) { first.push_back(r); }, {});
    ASSERT_TRUE(ClickMaskEffect::clickMaskEffectData);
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
    for (int i = 0; i < 10; ++i) world->runFrame(0.01);
    EXPECT_EQ(first, std::vector<CallBackType>({CallBackType::Success}));
    EXPECT_EQ(second, std::vector<CallBackType>({CallBackType::Success}));
}

}  // namespace
