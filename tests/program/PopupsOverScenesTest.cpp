// Popups, effects and the click mask over the real game scenes, as the game
// runs: the popup layer and the effects must be drawn above every scene's
// canvas and take its taps, and the loading screen must cover both.
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "ads/WaitAdvertisementNotification.h"
#include "sceneflow/LoadingNotification.h"
#include "sceneflow/LoadingProgressView.h"
#include "engine/ui/events/EventSystem.h"
#include "support/DocsPictures.h"
#include "ui/AddQQGroupNotification.h"
#include "ui/ConfirmNotification.h"
#include "ui/NotificationManager.h"
#include "ui/SettingNotification.h"
#include "ui/UIEffectManager.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

class PopupsOverScenes : public GameTest {
protected:
    // The widget is in the picture: over its rectangle the frame is not what
    // the scene alone draws. For an opaque widget also: the frame there is
    // what the popup layer alone draws (nothing of the scene over or through it).
    void expectDrawnOnTop(const engine::GameObject& widget, const std::string& what, bool opaque = true) {
        SCOPED_TRACE(what);
        const engine::PixelBuffer all = frameNow();
        const engine::PixelBuffer popupsOnly = frameWithout(sceneCanvases());
        const engine::PixelBuffer sceneOnly = frameWithout({canvasNamed(NotificationManager::CanvasName)});
        const PixelRect r = screenRectOf(widget, all);
        ASSERT_GT(r.area(), 100) << "the widget is off screen";
        if (opaque) {
            EXPECT_GT(sameShare(all, popupsOnly, r), 0.9) << "the scene shows through or over " << what;
        }
        EXPECT_LT(sameShare(all, sceneOnly, r), 0.5) << what << " is not in the picture";
    }
};

TEST_F(PopupsOverScenes, PopupsAreDrawnAboveTheLobbyAndTakeTheTaps) {
    // The toast.
    MessageNotification::Show("观看广告获取奖励失败");
    run(0.6);  // faded in
    ASSERT_TRUE(MessageNotification::Instance);
    const auto& items = MessageNotification::Instance->Items();
    ASSERT_FALSE(items.empty());
    expectDrawnOnTop(*items.front()->gameObject, "the toast", false);
    docs_pictures::save(app_->renderer(), "lobby-toast.png");
    run(4);  // the toast has gone

    // The confirm dialog: its buttons take the taps.
    int confirmed = 0;
    ConfirmNotification* confirm = ConfirmNotification::Show("是否观看广告获得体力？", [&] { ++confirmed; });
    run(0.3);
    expectDrawnOnTop(*confirm->confirmBtn->gameObject(), "the confirm button");
    expectDrawnOnTop(*confirm->cancelBtn->gameObject(), "the cancel button");
    auto tapped = tap(*confirm->confirmBtn->gameObject());
    EXPECT_EQ(tapped.kind, engine::headless::ActionResult::Kind::Done) << tapped.message;
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(confirm->gameObject()->activeSelf());

    // The settings dialog: a switch and the close button answer.
    SettingNotification* settings = SettingNotification::Show();
    run(0.3);
    expectDrawnOnTop(*settings->closeBtn->gameObject(), "the settings close button", false);
    expectDrawnOnTop(*settings->itemViewArray[0]->button->gameObject(), "the music switch");
    docs_pictures::save(app_->renderer(), "lobby-settings.png");
    tapped = tap(*settings->itemViewArray[0]->button->gameObject());
    EXPECT_EQ(tapped.kind, engine::headless::ActionResult::Kind::Done) << tapped.message;
    EXPECT_TRUE(settings->itemViewArray[0]->closeImageObj->activeSelf()) << "music not switched off";
    tapped = tap(*settings->closeBtn->gameObject());
    EXPECT_EQ(tapped.kind, engine::headless::ActionResult::Kind::Done) << tapped.message;
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_EQ(sceneName(), "Lobby");

    // The chat-group dialog.
    auto* group = dynamic_cast<AddQQGroupNotification*>(NotificationManager::ShowNotification(AddQQGroupNotification::PrefabPath));
    ASSERT_NE(group, nullptr);
    run(0.3);
    expectDrawnOnTop(*group->confirmBtn->gameObject(), "the group dialog's button");
    tapped = tap(*group->confirmBtn->gameObject());
    EXPECT_EQ(tapped.kind, engine::headless::ActionResult::Kind::Done) << tapped.message;
    EXPECT_FALSE(group->gameObject()->activeSelf());

    // The advert-waiting popup covers the screen's middle.
    WaitAdvertisementNotification* waiting = WaitAdvertisementNotification::Show({});
    ASSERT_NE(waiting, nullptr);
    run(0.3);
    engine::GameObject* panel = waiting->gameObject();
    for (engine::GameObject* child : panel->children())
        if (child->rectTransform() && child->activeSelf()) panel = child;  // its panel, drawn last
    expectDrawnOnTop(*panel, "the advert-waiting panel");
}

TEST_F(PopupsOverScenes, EffectsAreDrawnAboveTheLobby) {
    struct Case {
        const char* name;
        const char* address;
    };
    const Case cases[] = {
        {"right", "Assets/AutoBundles/Prefab/Effect/RightEffect.prefab"},
        {"wrong", "Assets/AutoBundles/Prefab/Effect/WrongEffect.prefab"},
        {"hint", "Assets/AutoBundles/Prefab/Effect/TipsEffect.prefab"},
        {"burst", "Assets/AutoBundles/Prefab/Effect/TipsExplodeEffect.prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<EffectData> effect = UIEffectManager::ShowEffectWithAnchoredPosition(c.address, {0, 0});
        ASSERT_TRUE(effect);
        run(0.4);  // filled in or burst
        const engine::PixelBuffer all = frameNow();
        const engine::PixelBuffer sceneOnly = frameWithout({canvasNamed(NotificationManager::CanvasName)});
        const PixelRect r = screenRectOf(*effect->gameObject, all);
        ASSERT_GT(r.area(), 100);
        EXPECT_LT(sameShare(all, sceneOnly, r), 0.9) << "the " << c.name << " effect is not in the picture";
        effect->SetCloseTime(0);
        run(0.1);
    }
}

// A tap on a screen's buttons while the click mask is shown reaches none of
// them, on every game scene; without the mask the same tap does.
TEST_F(PopupsOverScenes, TheClickMaskSwallowsTapsOnEveryScene) {
    for (const std::string& scene : GameScenes) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(goTo(scene));
        std::vector<engine::Ref<engine::Button>> buttons;
        for (engine::Button* b : sceneButtons()) buttons.emplace_back(b);
        ASSERT_FALSE(buttons.empty()) << "no button to tap on " << scene;
        int clicks = 0;
        for (auto& b : buttons) b->onClick().addListener([&clicks] { ++clicks; });

        ClickMaskEffect::Show();
        frame();
        for (auto& b : buttons) {
            ASSERT_TRUE(b) << "a tap got through and changed the screen";
            auto result = tap(*b->gameObject());
            EXPECT_EQ(result.kind, engine::headless::ActionResult::Kind::Failed) << engine::HeadlessInput::pathOf(*b->gameObject());
            EXPECT_NE(result.message.find("ClickMaskEffect"), std::string::npos) << result.message;
            ASSERT_EQ(clicks, 0);
            ASSERT_FALSE(sceneChanging());
        }
        EXPECT_EQ(sceneName(), scene);

        ClickMaskEffect::Hide();
        run(0.1);
        bool reached = false;
        for (auto& b : buttons)
            if (b && tap(*b->gameObject()).kind == engine::headless::ActionResult::Kind::Done) {
                reached = true;
                break;
            }
        EXPECT_TRUE(reached) << "no button of " << scene << " takes a tap even without the mask";
        EXPECT_EQ(clicks, 1);
        // Whatever the tap opened stays out of the next scene's way.
        for (engine::GameObject* popup : engine::GameObject::find("MasterCanvas/Notification")->children())
            popup->setActive(false);
    }
}

// The loading screen covers the popups and takes their taps: here a scene
// load that fails leaves it up with its retry button over an open dialog.
TEST_F(PopupsOverScenes, TheLoadingScreenCoversThePopups) {
    int confirmed = 0;
    ConfirmNotification* confirm = ConfirmNotification::Show("是否观看广告获得体力？", [&] { ++confirmed; });
    run(0.3);
    engine::AssetCatalogue::global().setFailure(sceneAddress("PreGame"), "test: the scene is not there");
    SceneManager::Instance->ChangeScene(sceneAddress("PreGame"));
    run(0.5);
    ASSERT_TRUE(sceneChanging());
    ASSERT_TRUE(LoadingNotification::Instance && LoadingNotification::Instance->gameObject()->activeInHierarchy());
    EXPECT_TRUE(confirm->gameObject()->activeInHierarchy());
    const engine::PixelBuffer all = frameNow();
    const engine::PixelBuffer withoutPopups = frameWithout({canvasNamed(NotificationManager::CanvasName)});
    const PixelRect r = screenRectOf(*confirm->confirmBtn->gameObject(), all);
    EXPECT_GT(sameShare(all, withoutPopups, r), 0.97) << "the popup shows over the loading screen";
    auto result = tap(*confirm->confirmBtn->gameObject());
    EXPECT_EQ(result.kind, engine::headless::ActionResult::Kind::Failed);
    EXPECT_NE(result.message.find("LoadingCanvas"), std::string::npos) << result.message;
    EXPECT_EQ(confirmed, 0);

    engine::AssetCatalogue::global().clearTestControls();
    LoadingProgressView* view = LoadingNotification::Instance->ProgressView.get();
    ASSERT_NE(view, nullptr);
    result = tap(*view->retryButton->gameObject());
    EXPECT_EQ(result.kind, engine::headless::ActionResult::Kind::Done) << result.message;
    EXPECT_TRUE(runUntilScene("PreGame"));
}

// Every canvas of every game scene sorts below the popup layer, which sorts
// below the loading screen, which sorts below the save recovery gate.
TEST(SceneSortOrders, GameScenesStayBelowThePopupLayerAndTheLoadingScreen) {
    const fs::path scenes = fs::path(VELMORA_SOURCE_DIR) / "assets" / "AutoBundles" / "Scenes";
    auto load = [](const fs::path& file) {
        std::ifstream in(file);
        return nlohmann::json::parse(in);
    };
    // Sort orders of the canvases in a scene file, by the path of their object.
    auto canvases = [](const nlohmann::json& scene) {
        std::vector<std::pair<std::string, int>> out;
        std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                               const std::string& parent) {
            const std::string path = parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "Canvas") out.emplace_back(path, c.value("sortingOrder", 0));
            for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, path);
        };
        for (const auto& root : scene.at("roots")) walk(root, "");
        return out;
    };
    std::map<std::string, int> start;
    for (const auto& [path, order] : canvases(load(scenes / "Start.unity"))) start[path] = order;
    ASSERT_TRUE(start.count("MasterCanvas") && start.count("LoadingCanvas"));
    const int popups = start["MasterCanvas"], loading = start["LoadingCanvas"];
    EXPECT_LT(popups, loading);
    EXPECT_LT(loading, 32000);  // the save recovery gate's
    for (const std::string& name : GameScenes) {
        for (const auto& [path, order] : canvases(load(scenes / (name + ".unity"))))
            EXPECT_LT(order, popups) << name << ": " << path << " would cover the popups";
    }
}

}  // namespace
}  // namespace gametest
