/*
 * Renders small scenes into an off-screen renderer and compares single pixels with expected
 * colours. The fixture attaches its renderer to the world's UI renderer before a test and detaches
 * it afterwards; a test builds graphics, runs a frame and then samples the picture. The canvas is
 * 400 x 300 with y counting upwards and unpainted places black, so a centred object has its middle
 * at (200, 150). The last test counts skipped frames to check when drawing is left out.
 */
#include <cstdlib>
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "engine/image/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIRenderer.h"

using namespace engine;
using namespace uitest;

namespace {

::testing::AssertionResult near(Color32 a, Color32 e, int tol = 3) {
    auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)); };
    // Alpha is not compared. The other channels may each be off by tol, which absorbs rounding in
    // the blending.
    if (d(a.r, e.r) <= tol && d(a.g, e.g) <= tol && d(a.b, e.b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b) << ") want ("
                                         << int(e.r) << "," << int(e.g) << "," << int(e.b) << ")";
}

const Color32 kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

// Moves every vertex right by `shift` units.
class ShiftRight : public BaseMeshEffect {
public:
    float shift = 50;
    void modifyMesh(Mesh& mesh, const Graphic&) override {
        for (auto& v : mesh.vertices) v.position.x += shift;
    }
};

class UiDraw : public UiTest {
protected:
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(int(kW), int(kH));
    UIRenderer& ui = UIRenderer::of(world);

    void SetUp() override { ui.attachRenderer(renderer.get()); }
    // Detaches while the renderer still exists, as the fixture's members are destroyed only after
    // this.
    void TearDown() override { ui.attachRenderer(nullptr); }
    Color32 at(float x, float y) {
        return renderer->readPixels().atScreen(int(x), int(y));
    }
};

TEST_F(UiDraw, SiblingsAndSortOrdersCoverInDrawOrder) {
    // Red spans x 150 to 250 and green 200 to 250, so x = 180 is red alone, 230 is the overlap and
    // 100 is outside both.
    makeImage("Red", root, {0, 0}, {100, 100})->setColor({1, 0, 0, 1});
    Image* green = makeImage("Green", root, {25, 0}, {50, 50});
    green->setColor({0, 1, 0, 1});
    world.runFrame();
    EXPECT_TRUE(near(at(180, 150), kRed));
    EXPECT_TRUE(near(at(230, 150), kGreen));
    EXPECT_TRUE(near(at(100, 150), kBlack));
    EXPECT_EQ(ui.graphicsDrawn(), 2);

    // The first sibling is drawn first, so red now covers green.
    green->gameObject()->setAsFirstSibling();
    world.runFrame();
    EXPECT_TRUE(near(at(230, 150), kRed));

    // Order 1 puts the blue square above the fixture's canvas and -1 puts the white one beneath
    // it, where it shows only beside the red square.
    Canvas* over = makeCanvas("Over", 1);
    makeImage("Blue", over->gameObject(), {0, 0}, {20, 20})->setColor({0, 0, 1, 1});
    Canvas* under = makeCanvas("Under", -1);
    makeImage("White", under->gameObject(), {0, 0}, {300, 300});
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), kBlue));
    EXPECT_TRUE(near(at(180, 150), kRed));
    EXPECT_TRUE(near(at(100, 150), kWhite));
}

TEST_F(UiDraw, GroupAlphaTintAndGreyMaterial) {
    Image* img = makeImage("Img", root, {0, 0}, {100, 100});
    img->setColor({1, 0, 0, 1});
    auto* group = img->gameObject()->addComponent<CanvasGroup>();
    group->setAlpha(0.5f);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), {128, 0, 0, 255}));
    group->setAlpha(0);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), kBlack));
    group->setAlpha(1);
    img->setRendererTint({0.5f, 0.5f, 0.5f, 1});
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), {128, 0, 0, 255}));
    // The tint is reset first so that grey is measured on full red: 0.299 x 255 is about 76 in
    // each channel.
    img->setRendererTint(Color::white());
    img->setMaterial(Material::Grey);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), {76, 76, 76, 255}));
}

TEST_F(UiDraw, TexturedSpritesRotationAndClips) {
    // 4 x 2 texture: left half red, right half blue; the frame is the right half.
    auto tex = std::make_shared<Texture2D>(4, 2, Color32{255, 0, 0, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) tex->setPixel(x, y, kBlue);
    Image* img = makeImage("Img", root, {0, 0}, {100, 100});
    img->setSprite(Sprite::create(tex, {2, 0, 2, 2}, {1, 1}));
    world.runFrame();
    // Two opposite corners, 10 pixels inside the quad, are both blue, so the red half outside the
    // frame is not drawn.
    EXPECT_TRUE(near(at(160, 110), kBlue));
    EXPECT_TRUE(near(at(240, 190), kBlue));

    // A raw image rotated by 90 degrees: its left (red) half is now at the bottom.
    Image* hidden = img;
    // The blue image covers the same area and would spoil the black checks that follow.
    hidden->setEnabled(false);
    GameObject* go = makeUI("Raw", root, {0, 0}, {100, 50});
    go->addComponent<RawImage>()->setTexture(tex);
    // The 100 x 50 quad now spans x 175 to 225 and y 100 to 200, so (150, 150) lies outside it.
    go->rectTransform()->setLocalRotation(90);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 115), kRed));
    EXPECT_TRUE(near(at(200, 185), kBlue));
    EXPECT_TRUE(near(at(150, 150), kBlack));

    // A clip cuts it at the clip's edge.
    GameObject* mask = makeUI("Mask", root, {0, 0}, {200, 60});  // y 120..180
    mask->addComponent<RectMask2D>();
    // False keeps the local position and rotation, and as the mask is centred too, the picture
    // stays where it was.
    go->setParent(mask, false);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 125), kRed));
    EXPECT_TRUE(near(at(200, 115), kBlack));
    EXPECT_TRUE(near(at(200, 185), kBlack));
}

TEST_F(UiDraw, MeshModifiersMoveTheDrawnQuad) {
    Image* img = makeImage("Img", root, {0, 0}, {40, 40});
    img->setColor({0, 1, 0, 1});
    // The quad from x 180 to 220 is drawn at 230 to 270, leaving the centre empty.
    auto* shift = img->gameObject()->addComponent<ShiftRight>();
    world.runFrame();
    EXPECT_TRUE(near(at(250, 150), kGreen));
    EXPECT_TRUE(near(at(200, 150), kBlack));
    shift->setEnabled(false);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), kGreen));
}

TEST_F(UiDraw, HiddenCanvasesAndInactiveObjectsDrawNothing) {
    makeImage("Img", root, {0, 0}, {40, 40});
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), kWhite));
    canvas->setEnabled(false);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), kBlack));
    EXPECT_EQ(ui.graphicsDrawn(), 0);
    // Enabled again so that the next black pixel comes from the inactive object and not from the
    // canvas.
    canvas->setEnabled(true);
    root->findChild("Img")->setActive(false);
    world.runFrame();
    EXPECT_TRUE(near(at(200, 150), kBlack));
}

TEST_F(UiDraw, ScreenSizeComesFromTheAttachedRenderer) {
    auto big = Renderer::createHeadless(800, 600);
    ui.attachRenderer(big.get());
    EXPECT_EQ(UIScreen::size(), (Vector2{800, 600}));
    world.runFrame();
    EXPECT_NEAR(root->rectTransform()->rect().width, 800, 1e-3);
    // big is destroyed when the test body ends, before TearDown runs, so the fixture's renderer
    // has to be attached again here.
    ui.attachRenderer(renderer.get());
    world.runFrame();
    EXPECT_NEAR(root->rectTransform()->rect().width, 400, 1e-3);
}

}  // namespace

// The Draw pass leaves an unchanged frame as it was and draws again on any
// change that shows.
TEST_F(UiDraw, UnchangedFramesAreNotDrawnAgain) {
    Image* img = makeImage("Box", root, {0, 0}, {100, 100});
    img->setColor({1, 0, 0, 1});
    auto* group = img->gameObject()->addComponent<CanvasGroup>();
    auto texture = std::make_shared<Texture2D>(2, 2);
    RawImage* raw = makeUI("Raw", root, {-150, 0}, {40, 40})->addComponent<RawImage>();
    raw->setTexture(texture);
    world.runFrame();
    const uint64_t skippedAtStart = ui.framesSkipped();
    world.runFrame();
    EXPECT_EQ(ui.framesSkipped(), skippedAtStart + 1) << "nothing changed";
    EXPECT_TRUE(near(at(kW / 2, kH / 2), kRed));

    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"colour", [&] { img->setColor({0, 1, 0, 1}); }},
        {"position", [&] { img->rectTransform()->setAnchoredPosition({10, 0}); }},
        {"group alpha", [&] { group->setAlpha(0.5f); }},
        {"size", [&] { img->rectTransform()->setSizeDelta({120, 100}); }},
        {"activity", [&] { raw->gameObject()->setActive(false); }},
        {"new texture", [&] {
             // The entry before left the object inactive, and a new texture on it would not show.
             raw->gameObject()->setActive(true);
             raw->setTexture(std::make_shared<Texture2D>(2, 2));
         }},
        {"pixels of a texture", [&] { ui.textureCache()->invalidate(raw->texture().get()); }},
        {"window exposed", [&] { ui.forceRedraw(); }},
    };
    // A change must cost one drawn frame and no more: the counter stands still once, then rises by
    // one.
    for (const auto& c : changes) {
        const uint64_t skipped = ui.framesSkipped();
        c.apply();
        world.runFrame();
        EXPECT_EQ(ui.framesSkipped(), skipped) << c.what << " draws the frame";
        world.runFrame();
        EXPECT_EQ(ui.framesSkipped(), skipped + 1) << "and the frame after " << c.what << " is left";
    }
    // The changes add up over the loop: the box is green, moved right by 10 and at alpha 0.5,
    // which gives 0.5 x 255, about 128.
    EXPECT_TRUE(near(at(kW / 2 + 10, kH / 2), Color32{0, 128, 0, 255}, 4)) << "green at half alpha over black";
}
