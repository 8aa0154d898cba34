/*
 * Greys out and restores small UI trees, first by looking at the material on each graphic and then
 * by reading a drawn pixel. The calls walk from the given object down through its children,
 * inactive ones included, while the Single variants stop at the object itself. They all depend on
 * the static Utils::UIGreyMat, which the tests set by hand and clear again, so the asset catalogue
 * plays no part.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TextureCustomLoadByteItem.h"
#include "core/UIMaterialAsset.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIRenderer.h"

namespace {

// Panel (image) > Row (raw image + image) > Hidden (inactive, image).
class GreyOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Utils::UIGreyMat = std::make_shared<UIMaterialAsset>(UIMaterialAsset{"Grey"});
        panel = engine::GameObject::createUI("Panel");
        panelImage = panel->addComponent<engine::Image>();
        row = engine::GameObject::createUI("Row", panel);
        rowRaw = row->addComponent<engine::RawImage>();
        rowImage = row->addComponent<engine::Image>();
        hidden = engine::GameObject::createUI("Hidden", row);
        hidden->setActive(false);
        hiddenImage = hidden->addComponent<engine::Image>();
    }
    void TearDown() override { Utils::UIGreyMat = nullptr; }

    // One letter per graphic, in the order panel image, row raw image, row image, hidden image.
    // "nGGn" therefore means that only the row's own two graphics are grey.
    std::string materials() const {
        std::string s;
        for (engine::Graphic* g : {static_cast<engine::Graphic*>(panelImage), static_cast<engine::Graphic*>(rowRaw),
                                   static_cast<engine::Graphic*>(rowImage), static_cast<engine::Graphic*>(hiddenImage)})
            s += g->material() == engine::Material::Grey ? 'G' : 'n';
        return s;
    }

    // As a member the world exists before SetUp creates objects in it, and it outlasts TearDown.
    engine::World world;
    engine::GameObject *panel, *row, *hidden;
    engine::Image *panelImage, *rowImage, *hiddenImage;
    engine::RawImage* rowRaw;
};

}  // namespace

TEST_F(GreyOutTest, WholeTreeGreysAndRestores) {
    Utils::SetUIGrey(panel);
    EXPECT_EQ(materials(), "GGGG");
    // Restoring starts at the row, so the row and its hidden child return to normal while the
    // panel above stays grey.
    Utils::SetUINormal(row);
    EXPECT_EQ(materials(), "Gnnn");
    Utils::SetUINormal(panel);
    EXPECT_EQ(materials(), "nnnn");
}

TEST_F(GreyOutTest, SingleTouchesOnlyTheObjectsOwnGraphics) {
    Utils::SetUIGreySingle(row);
    EXPECT_EQ(materials(), "nGGn");
    Utils::SetUIGrey(panel);
    // Only the panel's own image is restored; its descendants keep their grey.
    Utils::SetUINormalSingle(panel);
    EXPECT_EQ(materials(), "nGGG");
}

TEST_F(GreyOutTest, FilterChoosesTheGraphics) {
    // The filter refuses the raw image, which gives the one 'n' in second place.
    Utils::SetUIGrey(panel, [](engine::Graphic* g) { return dynamic_cast<engine::RawImage*>(g) == nullptr; });
    EXPECT_EQ(materials(), "GnGG");
    int asked = 0;
    Utils::SetUIGrey(row, [&](engine::Graphic*) {
        ++asked;
        return false;
    });
    // The row's two graphics and the one on the hidden child make 3. A refused graphic keeps the
    // material it had, so the earlier result stands.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(materials(), "GnGG");
}

TEST_F(GreyOutTest, WithoutTheGreyMaterialGraphicsStayNormalWithAWarning) {
    // Everything is grey beforehand, so "nnnn" below shows that the call without a material
    // actively resets the graphics and does not merely skip them.
    Utils::SetUIGrey(panel);
    Utils::UIGreyMat = nullptr;
    engine::LogCapture log;
    Utils::SetUIGrey(panel);
    EXPECT_EQ(materials(), "nnnn");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "grey material is not loaded"));
    // Both calls must accept a null object.
    Utils::SetUIGrey(nullptr);
    Utils::SetUINormal(nullptr);
}

// A cached picture shown by a raw image over the whole screen draws in its
// colours, desaturated while greyed out, in colour again once restored, and
// white once the cache has destroyed it.
TEST(GreyOutDrawing, GreyedPictureDrawsWithoutHue) {
    engine::World world;
    auto renderer = engine::Renderer::createHeadless(32, 32);
    engine::UIRenderer& ui = engine::UIRenderer::of(world);
    ui.attachRenderer(renderer.get());
    Utils::UIGreyMat = std::make_shared<UIMaterialAsset>(UIMaterialAsset{"Grey"});

    engine::GameObject* canvas = engine::GameObject::createUI("Canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* picture = engine::GameObject::createUI("Picture", canvas);
    engine::RectTransform* rt = picture->rectTransform();
    // Anchors at opposite corners with no size delta stretch the picture over its whole parent, so
    // the pixel at (16, 16) lies inside it.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    auto* raw = picture->addComponent<engine::RawImage>();
    TextureCustomLoadByteItem cache;
    auto red = std::make_shared<engine::Texture2D>(4, 4, engine::Color32{200, 40, 40, 255});
    ASSERT_TRUE(cache.AddCache("CreatePicture/0_red.PNG", red));
    TexturePtr shown;
    // No file of this name is written here; Load finds the picture that was just added under the
    // same path.
    ASSERT_TRUE(cache.Load("CreatePicture/0_red.PNG", shown));
    raw->setTexture(shown);

    // Draws a new frame on each call, so every reading reflects the material and texture set just
    // before it.
    auto centre = [&] {
        ui.drawFrame();
        return renderer->readPixels().atScreen(16, 16);
    };
    EXPECT_EQ(centre(), (engine::Color32{200, 40, 40, 255}));
    // The canvas object has no graphic of its own here; the grey reaches the picture as its child.
    Utils::SetUIGrey(canvas);
    const engine::Color32 grey = centre();
    EXPECT_EQ(grey, engine::greyscale(engine::Color32{200, 40, 40, 255}));
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    Utils::SetUINormal(canvas);
    EXPECT_EQ(centre(), (engine::Color32{200, 40, 40, 255}));

    // A picture destroyed by its cache while shown draws like no texture.
    cache.Destroy("CreatePicture/0_red.PNG");
    engine::LogCapture log;
    EXPECT_EQ(centre(), (engine::Color32{255, 255, 255, 255}));
    EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
    Utils::UIGreyMat = nullptr;
}
