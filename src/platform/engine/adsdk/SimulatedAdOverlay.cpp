/*
 * Builds the video screen and the banner strip from a few local helpers, so no image files are
 * needed. Each show function hangs a new object under the shared root canvas and hands it back;
 * nothing here tracks it afterwards. Sizes are fixed from the screen or strip measures at the
 * moment of showing. A tap on a button only runs the caller's callback: the object stays up until
 * the caller passes it to remove().
 */
#include "engine/adsdk/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/controls/Button.h"

namespace engine::adsdk {

namespace {

// Far above the game's canvases.
constexpr int OverlaySortingOrder = 30000;

// Looked up by name on each call rather than cached, so a root that has gone is simply built
// again. Needs a current World, unlike remove().
GameObject* overlayRoot() {
    if (GameObject* existing = GameObject::findInScenes(SimulatedAdOverlay::RootName, true)) return existing;
    GameObject* root = GameObject::createUI(SimulatedAdOverlay::RootName);
    World::require().dontDestroyOnLoad(root);
    root->addComponent<Canvas>()->setSortingOrder(OverlaySortingOrder);  // no scaler: units are pixels
    root->addComponent<GraphicRaycaster>();
    return root;
}

// A child placed by pixels from the parent's bottom-left corner.
GameObject* box(const char* name, GameObject* parent, float x, float y, float w, float h, Color color) {
    GameObject* go = GameObject::createUI(name, parent);
    RectTransform* rt = go->rectTransform();
    // With anchors and pivot all at the bottom-left, the anchored position is the box's own corner
    // and sizeDelta is its plain width and height.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({x, y});
    rt->setSizeDelta({w, h});
    go->addComponent<Image>()->setColor(color);
    return go;
}


// A white disc with a soft edge, tinted by the image colour.
std::shared_ptr<Sprite> disc() {
    // Built on the first call and shared by every round shape, so the tint belongs on the Image
    // and not in the pixels.
    static std::shared_ptr<Sprite> sprite = [] {
        constexpr int n = 128;
        auto texture = std::make_shared<Texture2D>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
                // Distance from the pixel centre inwards to the rim, clamped to give a soft edge
                // one pixel wide. For x = 0, y = 64 it is 64 - 63.502 = 0.498, so alpha is 127;
                // corners are negative and become 0.
                const float edge = n / 2.0f - std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(edge, 0.0f, 1.0f);
                texture->setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)});
            }
        return Sprite::fromTexture(texture, "SimulatedAdDisc");
    }();
    return sprite;
}

GameObject* round(const char* name, GameObject* parent, float cx, float cy, float diameter, Color color) {
    GameObject* go = box(name, parent, cx - diameter / 2, cy - diameter / 2, diameter, diameter, color);
    go->getComponent<Image>()->setSprite(disc());
    return go;
}

// Stretches over the whole parent, so the parent's box sets the text area. Raycasts are off so
// that a tap on the words reaches the button's image beneath.
Text* label(GameObject* parent, const std::string& text, int size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter) {
    GameObject* go = GameObject::createUI("Label", parent);
    RectTransform* rt = go->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    Text* t = go->addComponent<Text>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setAlignment(anchor);
    t->setRaycastTarget(false);
    return t;
}

GameObject* button(const char* name, GameObject* parent, float x, float y, float w, float h, const std::string& text,
                   std::function<void()> onClick) {
    GameObject* go = box(name, parent, x, y, w, h, Color(0, 0, 0, 0.55f));
    auto* b = go->addComponent<Button>();
    b->setTargetGraphic(go->getComponent<Image>());
    b->onClick().addListener([onClick = std::move(onClick)] {
        if (onClick) onClick();
    });
    label(go, text, static_cast<int>(h * 0.45f), Color::white());
    return go;
}

}  // namespace

SimulatedAdOverlay::Video SimulatedAdOverlay::showVideo(const std::string& title, std::function<void()> onSkip,
                                                        std::function<void()> onClose) {
    const float w = UIScreen::width(), h = UIScreen::height();
    GameObject* root = GameObject::createUI("RewardVideo", overlayRoot());
    RectTransform* rt = root->rectTransform();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setSizeDelta({0, 0});
    root->addComponent<Image>()->setColor(Color::fromBytes(22, 26, 46));  // swallows every tap

    // The "video": a sunset over hills and a sea, with clouds.
    const float sceneW = w * 0.9f, sceneH = sceneW * 9 / 16, sceneX = (w - sceneW) / 2, sceneY = h * 0.45f;
    // On a 1080 x 1920 screen the picture is 972 x 546.75 with its corner at (54, 864). The
    // children below are placed relative to that corner, not to the screen.
    GameObject* scene = box("Picture", root, sceneX, sceneY, sceneW, sceneH, Color::fromBytes(255, 176, 122));
    box("Sky", scene, 0, sceneH * 0.55f, sceneW, sceneH * 0.45f, Color::fromBytes(255, 138, 128));
    round("Sun", scene, sceneW * 0.5f, sceneH * 0.5f, sceneW * 0.2f, Color::fromBytes(255, 236, 160));
    round("HillLeft", scene, sceneW * 0.2f, sceneH * 0.4f, sceneH * 0.5f, Color::fromBytes(120, 170, 110));
    round("HillRight", scene, sceneW * 0.82f, sceneH * 0.4f, sceneH * 0.42f, Color::fromBytes(96, 150, 100));
    for (float cx : {0.16f, 0.21f, 0.26f}) round("Cloud", scene, sceneW * cx, sceneH * 0.8f, sceneH * 0.12f, Color(1, 1, 1, 0.85f));
    for (float cx : {0.7f, 0.745f}) round("Cloud", scene, sceneW * cx, sceneH * 0.88f, sceneH * 0.09f, Color(1, 1, 1, 0.85f));
    // Its top edge, at 0.4 of the picture height, runs through the centres of both hills; it is
    // added after them so that only their upper halves show.
    box("Sea", scene, 0, 0, sceneW, sceneH * 0.4f, Color::fromBytes(70, 120, 190));
    box("Wave", scene, sceneW * 0.1f, sceneH * 0.18f, sceneW * 0.5f, sceneH * 0.03f, Color::fromBytes(160, 200, 240));
    box("Glint", scene, sceneW * 0.45f, sceneH * 0.3f, sceneW * 0.1f, sceneH * 0.025f, Color::fromBytes(255, 236, 160));

    // Fully transparent: the box only gives the label a rectangle to fill.
    GameObject* titleBox = box("Title", root, 0, sceneY - h * 0.12f, w, h * 0.08f, Color(0, 0, 0, 0));
    label(titleBox, title, static_cast<int>(h * 0.032f), Color::white());
    GameObject* hint = box("Hint", root, 0, sceneY - h * 0.19f, w, h * 0.05f, Color(0, 0, 0, 0));
    label(hint, "观看完整视频即可获得奖励", static_cast<int>(h * 0.022f), Color::fromBytes(200, 206, 230));

    // Bottom edge of the top row. At h = 1920 it is 1784.8, and the row is 96 high, which leaves
    // 39.2 pixels above it.
    const float top = h - h * 0.06f - 20;
    GameObject* countdownBox = box("Countdown", root, w - 260, top, 230, h * 0.05f, Color(0, 0, 0, 0.55f));
    Video v;
    v.root = root;
    v.countdown = label(countdownBox, "", static_cast<int>(h * 0.022f), Color::white());
    v.skip = button("Skip", root, 30, top, 200, h * 0.05f, "跳过", std::move(onSkip));
    v.skip->setActive(false);
    // Placed 0.07 h below the countdown's corner; at a height of 0.05 h it leaves a gap of 0.02 h,
    // so both can be visible together.
    v.close = button("Close", root, w - 260, top - h * 0.07f, 230, h * 0.05f, "关闭 ×", std::move(onClose));
    v.close->setActive(false);
    return v;
}

void SimulatedAdOverlay::setCountdown(const Video& video, int secondsLeft) {
    // Zero and negative values both give the closing text. Without a live countdown text the call
    // does nothing.
    if (Text* t = video.countdown.get()) t->setText(secondsLeft > 0 ? std::to_string(secondsLeft) + " 秒" : "奖励已发放");
}

Ref<GameObject> SimulatedAdOverlay::showBanner(float x, float yFromTop, float width, float height,
                                               std::function<void()> onClose) {
    const float screenH = UIScreen::height();
    // Turns the distance from the top into a bottom-left corner: on a 1920 screen, yFromTop 1770
    // with height 150 gives 0, flush with the bottom edge.
    GameObject* strip = box("Banner", overlayRoot(), x, screenH - yFromTop - height, width, height,
                            Color::fromBytes(255, 246, 232));
    GameObject* accent = box("Accent", strip, 0, 0, height * 0.9f, height, Color::fromBytes(255, 150, 110));
    round("Icon", accent, height * 0.45f, height * 0.5f, height * 0.5f, Color::fromBytes(255, 236, 160));
    // The text area lies between the accent and the close button. For a 600 x 90 strip it runs
    // from 90 to 492 and the button starts at 528; the width must exceed 2.2 heights or nothing is
    // left for the text.
    GameObject* textBox = box("Copy", strip, height, 0, width - height * 2.2f, height, Color(0, 0, 0, 0));
    label(textBox, "广告 · 模拟横幅  点击了解更多", static_cast<int>(height * 0.28f), Color::fromBytes(90, 70, 60),
          TextAnchor::MiddleLeft);
    button("Close", strip, width - height * 0.8f, height * 0.2f, height * 0.6f, height * 0.6f, "×", std::move(onClose));
    return strip;
}

void SimulatedAdOverlay::remove(const Ref<GameObject>& object) {
    World* world = World::current();
    if (!world) return;  // the world went, and the objects with it
    // An empty reference or an object already gone is skipped, so removing the same one again does
    // no harm.
    if (GameObject* go = object.get()) world->destroy(go);
}

}  // namespace engine::adsdk
