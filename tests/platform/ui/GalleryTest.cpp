// The widget gallery: one screen with every kind of graphic, drawn headless
// and saved as a PNG (docs/ui-gallery.png with VELMORA_WRITE_DOCS=1).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/DocsPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/image/Texture2D.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/effects/UIShineEffect.h"
#include "engine/ui/effects/UITransitionEffect.h"

using namespace engine;

namespace {

// The test looks for the first path and skips itself when that file is absent; the bold file is
// not checked.
const FontSource kSerif{"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 2,
                        "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"};

// A 48 x 48 frame: rounded light border 12 pixels wide around a dark centre.
std::shared_ptr<Sprite> frameSprite() {
    auto tex = std::make_shared<Texture2D>(48, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // How far the pixel lies outside the core from 12 to 35 on each axis: x = 2 gives 10,
            // x = 40 gives 5, x = 20 gives 0. Both are above zero only in the corner squares, so
            // the sides stay straight and the corners become round.
            const float dx = std::max({0.0f, 12.0f - x, x - 35.0f}), dy = std::max({0.0f, 12.0f - y, y - 35.0f});
            const float d = std::sqrt(dx * dx + dy * dy);  // distance into a rounded corner
            // Skipped pixels keep the new texture's initial value. At (0, 0) the distance is about
            // 17, so the tip of the corner is cut off.
            if (d > 12) continue;
            // The light line is 5 pixels thick all round: columns 0 to 4 and 43 to 47 at the
            // sides, and distances from 7 to 12 in the corners.
            const bool edge = x < 5 || x > 42 || y < 5 || y > 42 || d > 7;
            tex->setPixel(x, y, edge ? Color32{240, 200, 120, 255} : Color32{60, 40, 90, 235});
        }
    // The borders of 12 match the corner radius, so slicing keeps the whole curve inside the
    // unstretched corners.
    return Sprite::create(tex, {0, 0, 48, 48}, {24, 24}, 100, {12, 12, 12, 12}, "frame");
}

// A small landscape: sky gradient, a sun, green hills.
std::shared_ptr<Texture2D> pictureTexture() {
    auto tex = std::make_shared<Texture2D>(96, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            // The largest values are 80 + 126 = 206 and 140 + 63 = 203, so the casts to a byte do
            // not wrap.
            Color32 c{uint8_t(80 + y * 2), uint8_t(140 + y), 255, 255};
            if (std::hypot(x - 70.0, y - 46.0) < 10) c = {255, 210, 40, 255};
            // The hill line swings between 12 and 28, below the sun, whose lowest row is 37, so
            // the two never overlap.
            if (y < 20 + 8 * std::sin(x / 12.0)) c = {40, uint8_t(150 + x / 2), 60, 255};
            tex->setPixel(x, y, c);
        }
    return tex;
}

// A soft-edged white disc, 64 x 64.
std::shared_ptr<Sprite> discSprite() {
    auto tex = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Adding 0.5 measures from the middle of the pixel, which keeps the disc symmetric
            // about (32, 32).
            const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
            // Alpha falls from full at distance 30.5 to zero at 31.5, a soft edge one pixel wide.
            // The colour stays white so that an image's own colour can tint the disc.
            tex->setPixel(x, y, {255, 255, 255, uint8_t(std::clamp(31.5 - d, 0.0, 1.0) * 255)});
        }
    return Sprite::fromTexture(tex, "disc");
}

// A 16 x 16 two-colour checker tile.
std::shared_ptr<Sprite> tileSprite() {
    // The squares are 8 pixels wide, two each way, so the pattern goes on without a seam when the
    // tile is repeated.
    auto tex = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tex->setPixel(x, y, ((x / 8 + y / 8) % 2) ? Color32{230, 90, 90, 255} : Color32{250, 240, 220, 255});
    return Sprite::fromTexture(tex, "tile");
}

// Places a child by its top-left corner, measured from the parent's top-left with y going down.
// Anchors and pivot all sit at the top-left, and y is negated because the layout's y goes up: {20,
// 100} becomes an anchored position of (20, -100).
GameObject* place(const std::string& name, GameObject* parent, Vector2 topLeft, Vector2 size) {
    GameObject* go = GameObject::createUI(name, parent);
    RectTransform* rt = go->rectTransform();
    rt->setAnchorMin({0, 1});
    rt->setAnchorMax({0, 1});
    rt->setPivot({0, 1});
    rt->setAnchoredPosition({topLeft.x, -topLeft.y});
    rt->setSizeDelta(size);
    return go;
}

// Makes a text object through place(), so it takes the same top-left coordinates, and returns the
// text so that callers can add style or effects.
Text* label(const std::string& s, GameObject* parent, Vector2 topLeft, Vector2 size, int fontSize,
            Color color = Color::white(), TextAnchor align = TextAnchor::MiddleCenter) {
    auto* t = place("Label", parent, topLeft, size)->addComponent<Text>();
    t->setFont(kSerif);
    t->setFontSize(fontSize);
    t->setColor(color);
    t->setAlignment(align);
    t->setText(s);
    return t;
}

// Plain pointers to widgets in the tree built under the root. They are valid only as long as those
// objects are.
struct Gallery {
    Image* fill = nullptr;
    Image* grey = nullptr;
    Image* rotated = nullptr;
    Text* title = nullptr;
};

// The screen, 540 x 960 canvas units.
Gallery buildGallery(GameObject* root) {
    Gallery g;
    // The background sits on the root itself and so lies behind the children. The test counts
    // title pixels by their difference from this colour, so the two must be changed together.
    auto* bg = root->addComponent<Image>();
    bg->setColor(Color::fromBytes(28, 32, 48));

    // The title takes y 18 to 88 from the top, the band that the test scans for ink.
    g.title = label("控件展示 · Widget gallery", root, {20, 18}, {500, 70}, 36, Color::fromBytes(255, 236, 176));
    g.title->setFontStyle({true, false});
    auto* outline = g.title->gameObject()->addComponent<Outline>();
    outline->setEffectColor(Color::fromBytes(120, 40, 20));
    outline->setEffectDistance({2, -2});
    auto* shadow = g.title->gameObject()->addComponent<Shadow>();
    shadow->setEffectDistance({3, -4});
    shadow->setEffectColor({0, 0, 0, 0.6f});

    // Sliced frame with wrapped Chinese text inside.
    auto* frame = place("Frame", root, {20, 100}, {500, 170})->addComponent<Image>();
    frame->setSprite(frameSprite());
    frame->setType(Image::Type::Sliced);
    Text* body = label("九宫格边框：四角保持原样，边缘和中心拉伸。中文文字清晰可读，带描边和阴影。",
                       frame->gameObject(), {26, 20}, {448, 130}, 26, Color::white(), TextAnchor::UpperLeft);
    body->setLineSpacing(1.1f);
    body->gameObject()->addComponent<Outline>()->setEffectColor({0.1f, 0.05f, 0.2f, 1});
    body->gameObject()->addComponent<Shadow>()->setEffectDistance({2, -3});

    // Filled bar at 0.3 on a sliced track.
    label("进度 30%", root, {20, 286}, {160, 40}, 24, Color::white(), TextAnchor::MiddleLeft);
    auto* track = place("Track", root, {180, 290}, {340, 34})->addComponent<Image>();
    track->setSprite(frameSprite());
    track->setType(Image::Type::Sliced);
    track->setPixelsPerUnitMultiplier(2);
    // Inset by 6 on each side of the track: 340 - 12 = 328 and 34 - 12 = 22. At 0.3 the bar is
    // about 98 units long and ends near x = 284.
    g.fill = place("Fill", track->gameObject(), {6, 6}, {328, 22})->addComponent<Image>();
    g.fill->setColor(Color::fromBytes(90, 220, 110));
    g.fill->setType(Image::Type::Filled);
    g.fill->setFillMethod(Image::FillMethod::Horizontal);
    g.fill->setFillAmount(0.3f);

    // Picture, rotated and greyed.
    auto picture = Sprite::fromTexture(pictureTexture(), "picture");
    auto* plain = place("Picture", root, {20, 350}, {150, 100})->addComponent<Image>();
    plain->setSprite(picture);
    label("原图", root, {20, 452}, {150, 36}, 22);
    g.rotated = place("Rotated", root, {215, 350}, {126, 84})->addComponent<Image>();
    g.rotated->setSprite(picture);
    // The pivot moves to the centre so that the picture turns about its middle. The anchored
    // position refers to the pivot, so it has to be set again afterwards; x = 290 is the middle of
    // the caption below, 215 + 75.
    g.rotated->rectTransform()->setPivot({0.5f, 0.5f});
    g.rotated->rectTransform()->setAnchoredPosition({290, -398});
    g.rotated->rectTransform()->setLocalRotation(25);
    label("旋转 25°", root, {215, 452}, {150, 36}, 22);
    g.grey = place("Grey", root, {370, 350}, {150, 100})->addComponent<Image>();
    g.grey->setSprite(picture);
    g.grey->setMaterial(Material::Grey);
    label("灰色材质", root, {370, 452}, {150, 36}, 22);

    // Tiled, radial fill, clipped content and a half-transparent group.
    auto* tiled = place("Tiled", root, {20, 510}, {150, 110})->addComponent<Image>();
    tiled->setSprite(tileSprite());
    tiled->setType(Image::Type::Tiled);
    tiled->setPixelsPerUnitMultiplier(0.5f);
    label("平铺", root, {20, 622}, {150, 36}, 22);
    auto* dialBack = place("DialBack", root, {235, 510}, {110, 110})->addComponent<Image>();
    dialBack->setSprite(discSprite());
    dialBack->setColor(Color::fromBytes(70, 60, 100));
    // Same place and size as DialBack and added after it, so the darker disc shows through in the
    // 35 % left unfilled.
    auto* dial = place("Dial", root, {235, 510}, {110, 110})->addComponent<Image>();
    dial->setSprite(discSprite());
    dial->setColor(Color::fromBytes(250, 170, 60));
    dial->setType(Image::Type::Filled);
    dial->setFillMethod(Image::FillMethod::Radial360);
    dial->setFillOrigin(Image::Top360);
    dial->setFillAmount(0.65f);
    label("径向 65%", root, {195, 622}, {150, 36}, 22);
    GameObject* clip = place("Clip", root, {370, 510}, {150, 110});
    clip->addComponent<RectMask2D>();
    // The picture reaches past the clip on all four sides: it runs from -40 to 160 across a width
    // of 150 and from -30 to 120 down a height of 110.
    auto* clipped = place("Clipped", clip, {-40, -30}, {200, 150})->addComponent<RawImage>();
    clipped->setTexture(pictureTexture());
    label("裁剪", root, {370, 622}, {150, 36}, 22);

    GameObject* group = place("Group", root, {20, 676}, {500, 80});
    // The group's alpha applies to the frame on the same object and to the label beneath it.
    group->addComponent<CanvasGroup>()->setAlpha(0.5f);
    auto* groupFrame = group->addComponent<Image>();
    groupFrame->setSprite(frameSprite());
    groupFrame->setType(Image::Type::Sliced);
    label("半透明组 alpha 0.5", group, {0, 0}, {500, 80}, 28);

    // Effects: a shine band half-way across a button, a soft wipe at 0.6.
    auto* button = place("Shiny", root, {20, 780}, {240, 70})->addComponent<Image>();
    button->setSprite(frameSprite());
    button->setType(Image::Type::Sliced);
    button->setColor(Color::fromBytes(120, 200, 255));
    // The effect sits on the button's own object; the label is a separate graphic on a child.
    auto* shine = button->gameObject()->addComponent<UIShineEffect>();
    shine->setEffectFactor(0.45f);
    shine->setWidth(0.3f);
    label("闪光按钮", button->gameObject(), {0, 0}, {240, 70}, 28);
    auto* wiped = place("Wiped", root, {280, 780}, {240, 70})->addComponent<RawImage>();
    wiped->setTexture(pictureTexture());
    auto* wipe = wiped->gameObject()->addComponent<UITransitionEffect>();
    wipe->setEffectFactor(0.6f);
    wipe->setSoftness(0.3f);
    label("闪光 · 过渡 0.6", root, {20, 852}, {500, 36}, 22);

    label("Velmora UI · 540 × 960", root, {20, 905}, {500, 40}, 20, Color::fromBytes(160, 170, 200));
    return g;
}

TEST(UiGallery, DrawsEveryWidgetKindHeadless) {
    if (!std::filesystem::exists(kSerif.path)) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    World world;
    // The picture has the size of the reference resolution, so the scale factor is 1 and the
    // layout's units can be used as pixels in the checks below.
    auto renderer = Renderer::createHeadless(540, 960);
    UIRenderer& ui = UIRenderer::of(world);
    ui.attachRenderer(renderer.get());
    GameObject* root = GameObject::createUI("Gallery");
    root->addComponent<Canvas>();
    auto* scaler = root->addComponent<CanvasScaler>();
    scaler->setReferenceResolution({540, 960});
    scaler->setMatchWidthOrHeight(0.5f);
    root->addComponent<GraphicRaycaster>();
    Gallery g = buildGallery(root);
    // Nothing is in the picture until a frame has run, so this comes before the pixels are read.
    world.runFrame();

    const PixelBuffer px = renderer->readPixels();
    // The bar: filled at 20 % of its inner width, track beyond 30 %.
    const int barY = 960 - 307;
    // 186 is the track's 180 plus the inset of 6. The samples fall at x = 251 and 350, well to
    // either side of the bar's end near 284. barY is the middle of the track, 290 + 17 from the
    // top, turned into a height from the bottom.
    EXPECT_EQ(px.atScreen(186 + 328 * 20 / 100, barY), (Color32{90, 220, 110, 255}));
    EXPECT_NE(px.atScreen(186 + 328 * 50 / 100, barY), (Color32{90, 220, 110, 255}));
    // The greyed picture shows no hue; the plain one does.
    const Color32 grey = px.atScreen(445, 960 - 380), colour = px.atScreen(95, 960 - 380);
    // Both samples are 75 units in from the left and 30 down from the top of their picture, so
    // they show the same spot with and without the grey material.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_NE(colour.r, colour.b);
    // The rotated picture's turned corner lies outside its unrotated rectangle.
    const auto corners = g.rotated->rectTransform()->getWorldCorners();
    // A turn of 25 degrees anticlockwise moves the top-left corner left of the bottom-left one by
    // 84 x sin 25, about 35 pixels.
    EXPECT_LT(corners[1].x, corners[0].x);  // top-left swung left of bottom-left
    // The title's ink (glyphs, outline, shadow) is there.
    int ink = 0;
    for (int x = 20; x < 520; ++x)
        for (int y = 960 - 88; y < 960 - 18; ++y)
            if (px.atScreen(x, y) != (Color32{28, 32, 48, 255})) ++ink;
    // The band holds 500 x 70 = 35000 pixels. The limit is far below that, so small changes in how
    // glyphs are drawn do not matter.
    EXPECT_GT(ink, 2000);

    const std::string out = docs_pictures::pathFor("ui-gallery.png");
    ui.screenshot(out);
    // Reading the saved file back and finding the same pixel in the same place shows that the
    // frame survived the trip to disk.
    EXPECT_EQ(readPng(out).atScreen(445, 960 - 380), grey);
    docs_pictures::publish(out, "ui-gallery.png");
    // The renderer is declared after the world and so is destroyed first; detaching it keeps the
    // world's UI renderer from holding a dead pointer.
    ui.attachRenderer(nullptr);
}

}  // namespace
