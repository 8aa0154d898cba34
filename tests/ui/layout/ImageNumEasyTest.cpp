/*
 * Shows numbers through a row of images, one digit sprite per image, and reads the row back as a
 * string. Image 0 holds the units, so the expected strings are the numbers reversed, with a dash
 * for each hidden image. SetUp loads the ten sprites and creates five images, which limits the
 * numbers to five digits until a test adds more.
 */
#include <stdexcept>

#include "LayoutFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "ui/ImageNumEasy.h"

class ImageNumEasyTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The loaders are registered before the loads below, which go through the same global
        // catalogue.
        engine::registerSpriteLoaders(engine::AssetCatalogue::global());
        auto* grid = ui("Digits", nullptr, {400, 80});
        nums_ = grid->addComponent<ImageNumEasy>();
        // Pushed in ascending order, so the sprite for digit d sits at index d. Its name ends in
        // that digit, which shown() relies on.
        for (int d = 0; d < 10; ++d) {
            const std::string name = "num_" + std::to_string(d);
            nums_->numList.push_back(engine::LoadedAsset<engine::Sprite>::load(
                engine::AssetReference("Assets/AutoBundles/Pictures/UI/Popup/" + name + ".png", name),
                engine::AssetCatalogue::global()));
        }
        for (int i = 0; i < 5; ++i)
            nums_->imageList.push_back(ui(("D" + std::to_string(i)).c_str(), grid, {40, 64})->addComponent<engine::Image>());
    }
    void TearDown() override {
        // Cleared before the base class destroys the application, so no pointer to a dead
        // component is left.
        nums_ = nullptr;
        LayoutTest::TearDown();
    }

    // Digits of the shown images, image 0 first; '-' for a hidden image.
    std::string shown() const {
        std::string out;
        for (auto& image : nums_->imageList) {
            // The active flag is tested first, so a sprite left on a hidden image never counts as
            // a digit.
            if (!image->gameObject()->activeSelf()) out += '-';
            else out += image->sprite() ? image->sprite()->name().back() : '?';
        }
        return out;
    }

    ImageNumEasy* nums_ = nullptr;
};

TEST_F(ImageNumEasyTest, DigitsUnitsFirstAsManyImagesAsDigits) {
    struct Case {
        int64_t num;
        // 407 gives 7, 0, 4 from the units up and leaves two images hidden. Zero still needs one
        // image, and 99999 uses all five.
        const char* expected;
    } cases[] = {{0, "0----"}, {407, "704--"}, {9, "9----"}, {10, "01---"}, {99999, "99999"}};
    for (const Case& c : cases) {
        nums_->SetNum(c.num);
        EXPECT_EQ(shown(), c.expected) << c.num;
    }
    // The 32-bit argument has to give the same result as the 64-bit one.
    nums_->SetNum(static_cast<int32_t>(407));
    EXPECT_EQ(shown(), "704--");
    // A shorter number after a longer one hides the images it no longer needs.
    nums_->SetNum(static_cast<int32_t>(5));
    EXPECT_EQ(shown(), "5----");
}

TEST_F(ImageNumEasyTest, SixtyFourBitNumbers) {
    // Adds D5 to D11, making twelve images for the twelve digits below.
    for (int i = 5; i < 12; ++i)
        nums_->imageList.push_back(
            ui(("D" + std::to_string(i)).c_str(), nums_->gameObject(), {40, 64})->addComponent<engine::Image>());
    // Larger than any 32-bit integer, so a narrowing on the way would change the digits.
    nums_->SetNum(int64_t{987654321012});
    EXPECT_EQ(shown(), "210123456789");
}

TEST_F(ImageNumEasyTest, NegativeOrTooLongNumbersAreRefusedAndChangeNothing) {
    nums_->SetNum(int64_t{42});
    EXPECT_THROW(nums_->SetNum(int64_t{-1}), std::invalid_argument);
    // Six digits for five images.
    EXPECT_THROW(nums_->SetNum(int64_t{123456}), std::out_of_range);
    // Still 42 with its units first: both refusals came before any image was touched.
    EXPECT_EQ(shown(), "24---");
}
