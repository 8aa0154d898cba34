/*
 * Checks that Utils::Init fills the process-wide grey material from the asset catalogue, what it
 * leaves behind when the load fails, and how material names map to drawing modes.
 */
#include <gtest/gtest.h>

#include "core/UIMaterialAsset.h"
#include "core/Utils.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"

namespace {

class GreyMaterialTest : public ::testing::Test {
protected:
    // The catalogue and the material are both global, so a failure set up in one test would
    // otherwise reach the next.
    void TearDown() override {
        engine::AssetCatalogue::global().reset();
        Utils::UIGreyMat = nullptr;
    }
};

}  // namespace

TEST_F(GreyMaterialTest, InitLoadsTheGreyMaterialAtOnce) {
    Utils::UIGreyMat = nullptr;
    Utils::Init();
    ASSERT_TRUE(Utils::UIGreyMat);
    EXPECT_EQ(Utils::UIGreyMat->Material(), engine::Material::Grey);
    EXPECT_TRUE(engine::AssetCatalogue::global().isLoaded(Utils::UIGreyMatAddress));
}

TEST_F(GreyMaterialTest, FailedLoadIsLoggedAndLeavesNoMaterial) {
    engine::AssetCatalogue::global().setFailure(Utils::UIGreyMatAddress, "disk gone");
    // An old material is put in place first, so the null check shows that a failed Init clears it.
    Utils::UIGreyMat = std::make_shared<UIMaterialAsset>(UIMaterialAsset{"Grey"});
    engine::LogCapture log;
    Utils::Init();
    EXPECT_FALSE(Utils::UIGreyMat);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Utils.Init: could not load Assets/AutoBundles/Material/UIGrey/UIGreyMaterial.mat: "));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "disk gone"));
    EXPECT_EQ(engine::AssetCatalogue::global().referenceCount(Utils::UIGreyMatAddress), 0);
}

TEST(UIMaterialAsset, NamesMapToDrawingModes) {
    EXPECT_EQ(UIMaterialAsset{"Grey"}.Material(), engine::Material::Grey);
    EXPECT_EQ(UIMaterialAsset{"Normal"}.Material(), engine::Material::Normal);
    // The match is exact: a different case or an empty name throws instead of falling back to
    // Normal.
    EXPECT_THROW(UIMaterialAsset{"grey"}.Material(), std::invalid_argument);
    EXPECT_THROW(UIMaterialAsset{""}.Material(), std::invalid_argument);
}
