/*
 * Tests the popup shown while an advertisement loads, first by its behaviour and then by its
 * picture. Show builds the popup from its template under the notification layer, or brings back
 * the hidden instance, and stores the action that the cancel button runs. Both buttons and
 * NotificationManager::CloseNotification only hide it, so one object serves every call. The
 * fixture therefore needs the registered types, the canvas and its child layer in place before the
 * first Show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/DocsPictures.h"
#include "ads/AdsComponents.h"
#include "ads/WaitAdvertisementNotification.h"
#include "engine/app/EngineTypes.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "ui/NotificationManager.h"
#include "core/UIElementBuilder.h"
#include "ui/UiComponents.h"

namespace {

// A headless world with the popup layer "MasterCanvas/Notification" and the
// shipped templates in the global catalogue.
class WaitAdvertisementTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& catalogue = engine::AssetCatalogue::global();
        catalogue.reset();
        engine::registerEngineTypes(catalogue);
        registerUiComponents();
        registerAdsComponents();
        world = std::make_unique<engine::World>();
        // No Application runs here, so this hook is what updates the asset catalogue, once in each
        // frame's Routines pass.
        world->addPassHook(engine::FramePass::Routines, [] { engine::AssetCatalogue::global().update(); });
        engine::GameObject* canvas = engine::GameObject::createUI(NotificationManager::CanvasName);
        canvas->addComponent<engine::Canvas>();
        // The layer has to be a child of the canvas, since the test below expects the popup's
        // parent to be this object.
        engine::GameObject::createUI(NotificationManager::ChildTraName, canvas);
    }
    void TearDown() override {
        // The world goes first, while the catalogue its objects were made from is still filled.
        world.reset();
        engine::AssetCatalogue::global().reset();
    }
    std::unique_ptr<engine::World> world;
};

TEST_F(WaitAdvertisementTest, ShowsTheLoadingTextAndConfirmOnlyDismisses) {
    int cancels = 0;
    // The action given to Show belongs to the cancel button; the confirm button has none, as
    // onConfirmAction stays empty.
    WaitAdvertisementNotification* popup = WaitAdvertisementNotification::Show([&] { ++cancels; });
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isDontDestroy());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->gameObject()->parent()->name(), "Notification");
    EXPECT_EQ(popup->gameObject()->getComponent<UIElementBuilder>(), nullptr);  // read, then removed
    ASSERT_TRUE(popup->contentText);
    ASSERT_TRUE(popup->confirmBtn);
    ASSERT_TRUE(popup->cancelBtn);
    ASSERT_TRUE(popup->autoSetTextSize);
    EXPECT_EQ(popup->contentText->text(), "广告正在加载中，请确保网络正常");
    EXPECT_EQ(popup->contentText->gameObject()->name(), "Content");
    EXPECT_FALSE(popup->onConfirmAction);

    popup->confirmBtn->press();
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    // The same instance comes back; cancel runs the action once and hides it.
    EXPECT_EQ(WaitAdvertisementNotification::Show([&] { cancels += 10; }), popup);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // The first action would add 1 and the second adds 10. A total of 10 means that the new action
    // replaced the old one and ran once; 11 would mean that both ran.
    popup->cancelBtn->press();
    EXPECT_EQ(cancels, 10);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(WaitAdvertisementTest, TheAdManagerClosesItByItsAddress) {
    WaitAdvertisementNotification* popup = WaitAdvertisementNotification::Show({});
    ASSERT_NE(popup, nullptr);
    popup->cancelBtn->press();  // no action: only hides
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    WaitAdvertisementNotification::Show({});
    NotificationManager::CloseNotification(WaitAdvertisementNotification::PrefabPath);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // A Ref reads as false once its object is destroyed, so it can be tested after the wait, which
    // a raw pointer could not.
    engine::Ref<WaitAdvertisementNotification> kept(popup);
    // Half a second of frames gives a delayed destruction the time to happen, if closing had asked
    // for one.
    world->runFor(0.5);
    EXPECT_TRUE(kept);  // hidden, not destroyed
    EXPECT_EQ(WaitAdvertisementNotification::Show({}), popup);
}

}  // namespace

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIRenderer.h"
#include "engine/render/PixelBuffer.h"

namespace {

// Drawn headless into the program's renderer: the frame is written to the
// build folder (and to docs/ with VELMORA_WRITE_DOCS=1) and its pixels checked.
TEST(WaitAdvertisementPicture, DrawsThePanelOverADimmedScreen) {
    auto& catalogue = engine::AssetCatalogue::global();
    catalogue.reset();
    engine::registerEngineTypes(catalogue);
    registerUiComponents();
    registerAdsComponents();
    {
        // The application lives in this inner block, so it and its world are gone before the
        // catalogue is reset at the end.
        engine::ApplicationOptions options;
        options.headless = true;
        engine::Application app(options);
        // The world's UI needs a renderer to draw into, or there would be no picture to save and
        // read back.
        engine::UIRenderer::of(app.world()).attachRenderer(&app.renderer());
        engine::GameObject* canvas = engine::GameObject::createUI(NotificationManager::CanvasName);
        canvas->addComponent<engine::Canvas>();
        auto* scaler = canvas->addComponent<engine::CanvasScaler>();
        scaler->setReferenceResolution({1080, 1920});
        scaler->setMatchWidthOrHeight(0);
        engine::GameObject* layer = engine::GameObject::createUI(NotificationManager::ChildTraName, canvas);
        // Anchors from 0 to 1 with no extra size stretch the layer over the whole canvas, so the
        // popup is laid out against the full screen.
        layer->rectTransform()->setAnchorMin({0, 0});
        layer->rectTransform()->setAnchorMax({1, 1});
        layer->rectTransform()->setSizeDelta({0, 0});
        app.world().runFrame();
        ASSERT_NE(WaitAdvertisementNotification::Show({}), nullptr);
        app.world().runFrame();
        app.world().runFrame();
        const std::string name = "wait-advertisement-popup.png";
        const std::string path = docs_pictures::save(app.renderer(), name);
        // A file of more than 1000 bytes shows that a picture was really written; its content is
        // judged from the pixels below.
        EXPECT_TRUE(std::filesystem::file_size(path) > 1000);
        // The panel covers the middle; the corners show the dimmed screen.
        const engine::PixelBuffer pixels = app.renderer().readPixels();
        ASSERT_FALSE(pixels.empty());
        const auto corner = pixels.atRow(10, 10);
        // The sample lies 250 pixels left of the centre and 60 rows off it, on the panel. Its
        // channel sum must exceed that of the corner, where only the dimmed screen shows.
        const auto middle = pixels.atRow(pixels.width / 2 - 250, pixels.height / 2 + 60);
        EXPECT_NE(corner.r, middle.r);
        EXPECT_GT(int(middle.r) + middle.g + middle.b, int(corner.r) + corner.g + corner.b);
    }
    catalogue.reset();
}

}  // namespace
