#pragma once
// The real game booted headless in one process (start scene, save gate,
// managers) up to the real lobby scene. With `levels` > 0 the asset root is
// the game's content with a lobby configuration of that many levels (the two
// shipped levels' pictures repeated), so that rules of later levels (free
// levels 5 and 8) can be seen; 0 keeps the shipped configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameSetup.h"
#include "core/SystemStateManager.h"
#include "engine/android/SimulatedJavaBridge.h"
#include "engine/app/Application.h"
#include "engine/app/EngineTypes.h"
#include "engine/ui/UIRenderer.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefab/JsonSceneSource.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/HeadlessInput.h"
#include "lobby/LobbyCanvas.h"
#include "persistence/LocalSaveStore.h"
#include "persistence/UserDataManger.h"
#include "startup/DesktopQuentaBridge.h"
#include "sceneflow/SceneManager.h"
#include "support/GameProcess.h"
#include "support/TempFolder.h"
#include "ui/AudioSourceManager.h"
#include "ui/AudioSourceManagerEasy.h"
#include "ui/MessageNotification.h"

namespace lobbytest {

namespace fs = std::filesystem;

inline const char* const kTitles[] = {"第一章 街角咖啡馆", "第二章 公园约会", "第三章 旧书店", "第四章 河畔黄昏", "第五章 雨中车站", "第六章 夏日祭", "第七章 海边的风", "第八章 摩天轮", "第九章 星空下", "第十章 初雪", "第十一章 圣诞集市", "第十二章 花海告白"};

// The game's content seen through links, with a lobby configuration of `levels` levels.
inline fs::path buildAssetRoot(const fs::path& root, int levels) {
    const fs::path real = engine::AssetCatalogue::defaultRoot();
    fs::create_directories(root / "AutoBundles" / "Config" / "LobbyData");
    fs::create_symlink(real / "catalogue.json", root / "catalogue.json");
    fs::create_directory_symlink(real / "Resources", root / "Resources");
    for (const auto& entry : fs::directory_iterator(real / "AutoBundles"))
        if (entry.path().filename() != "Config")
            fs::create_directory_symlink(entry.path(), root / "AutoBundles" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "AutoBundles" / "Config"))
        if (entry.path().filename() != "LobbyData")
            fs::create_directory_symlink(entry.path(), root / "AutoBundles" / "Config" / entry.path().filename());
    std::ofstream out(root / "AutoBundles" / "Config" / "LobbyData" / "LobbyData.asset");
    out << "{\"dataArray\": [";
    for (int i = 0; i < levels; ++i) {
        const int shipped = i % 2 + 1;
        out << (i ? ", " : "") << "{\"chapterTexture\": \"Assets/AutoBundles/Pictures/Chapter/Level_0" << shipped
            << (shipped == 1 ? "/cafe.png" : "/park.png") << "\", \"titleTexture\": \"Assets/AutoBundles/Pictures/UI/Lobby/Title/title_0"
            << shipped << ".png\", \"costData\": {\"moneyType\": \"Strength\", \"costNum\": 7}, \"titleStr\": \"关卡" << i
            << "\"}";
    }
    // Authored prices and rewards that the economy policy must overwrite.
    out << "], \"strengthAddData\": {\"addNum\": 5, \"coolTime\": 60}, \"iqAddData\": {\"addNum\": 5, \"coolTime\": 60}}\n";
    return root;
}

class LobbyTest : public ::testing::Test {
protected:
    explicit LobbyTest(int levels = 0) : levels_(levels) {}

    void SetUp() override {
        velmora::registerGameComponents();
        if (levels_ > 0)
            assets_ = std::make_unique<engine::ScopedSetting>("assets.root", buildAssetRoot(dir_.path() / "assets", levels_).string());
        data_ = std::make_unique<engine::ScopedSetting>(LocalSaveStore::DataDirSetting, (dir_.path() / "data").string());
        gameprocess::startFresh();
        // As the program runs headless: the application's clocks, tweens and
        // silent audio, the game's types, the scene files and the start scene.
        engine::ApplicationOptions options;
        options.headless = true;
        options.screenWidth = screenWidth_;
        options.screenHeight = screenHeight_;
        app_ = std::make_unique<engine::Application>(options);
        world_ = &app_->world();
        velmora::installSceneSource(*world_);
        engine::UIRenderer::of(*world_).attachRenderer(&app_->renderer());
        engine::UIRenderer::of(*world_).setDrawEveryFrame(false);
        velmora::loadStartScene(*world_);
        ASSERT_TRUE(runUntilScene("Lobby", 1200)) << "scene " << sceneName();
    }

    void TearDown() override {
        world_ = nullptr;
        gameprocess::endRun(app_);
    }

    std::string sceneName() const { return gameprocess::sceneName(*world_); }

    bool runUntilScene(const std::string& name, int frames = 600) {
        if (!gameprocess::runUntilScene(*world_, name, frames)) return false;
        world_->runFrames(3);  // the carousel reports its first snapped item
        return true;
    }

    UserDataManger& userData() { return *UserDataManger::Instance.get(); }
    SceneManager& scenes() { return *SceneManager::Instance; }
    int32_t strength() { return userData().GetItem(ItemType::Strength); }

    // Comes back to the lobby with this progress and Strength.
    void enterLobby(int32_t curLevel, int32_t strengthAmount = 100) {
        userData().SetKey<int32_t>(UserDataKey::CurLevel, curLevel);
        userData().SetItemTotalForEconomy(ItemType::Strength, strengthAmount);
        scenes().ChangeScene(SceneManager::LobbyScene);
        ASSERT_TRUE(runUntilScene("Lobby"));
    }

    LobbyCanvas& lobby() {
        engine::GameObject* root = engine::GameObject::find("LobbyCanvas");
        EXPECT_NE(root, nullptr);
        return *root->getComponent<LobbyCanvas>();
    }
    engine::GameObject* widget(const std::string& path) {
        return engine::GameObject::findInScenes("LobbyCanvas/SafeArea/" + path, true);
    }

    // Centres level `level` and lets the list settle.
    void focus(int level) {
        lobby().snapList->movePanelToItemIndex(level, 0);
        world_->runFrames(3);
    }

    void tap(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto r = engine::HeadlessInput::tap(*object, [this] { world_->runFrame(); });
        ASSERT_EQ(r.kind, engine::headless::ActionResult::Kind::Done) << r.message;
    }
    void drag(engine::GameObject* object, engine::Vector2 canvasPoint) {
        ASSERT_NE(object, nullptr);
        auto r = engine::HeadlessInput::drag(*object, canvasPoint, [this] { world_->runFrame(); });
        ASSERT_EQ(r.kind, engine::headless::ActionResult::Kind::Done) << r.message;
    }

    std::string titleText() { return lobby().titleText->text(); }
    std::string costText() { return lobby().costNumText->text(); }
    bool costIconShown() { return lobby().costImage->gameObject()->activeInHierarchy(); }
    bool costTextShown() { return lobby().costNumText->gameObject()->activeInHierarchy(); }

    // The texts of the toasts shown now.
    std::vector<std::string> toasts() {
        std::vector<std::string> out;
        engine::GameObject* grid = engine::GameObject::find("MasterCanvas/Notification/MessageNotification/Grid");
        if (!grid) return out;
        for (engine::GameObject* item : grid->children())
            if (item->activeInHierarchy())
                if (auto* t = item->findChild("Text")->getComponent<engine::Text>()) out.push_back(t->text());
        return out;
    }
    // The confirmation dialog's text, or "" when it is not shown.
    std::string confirmText() {
        engine::GameObject* content = engine::GameObject::find("MasterCanvas/Notification/ConfirmNotification/Panel/Content");
        return content && content->activeInHierarchy() ? content->getComponent<engine::Text>()->text() : "";
    }

    // The list item showing level `level` (item level + 1), or nullptr.
    engine::SnapCarouselItem* itemOfLevel(int level) { return lobby().snapList->shownItemByIndex(level + 1); }
    bool itemPartShown(int level, const char* part) {
        engine::SnapCarouselItem* item = itemOfLevel(level);
        return item && item->gameObject()->findByPath(std::string("Scale/") + part)->activeSelf();
    }

    int levels_;
    TempFolder dir_;
    std::unique_ptr<engine::ScopedSetting> assets_;
    std::unique_ptr<engine::ScopedSetting> data_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    std::unique_ptr<engine::Application> app_;
    engine::World* world_ = nullptr;
};

// The lobby with nine levels (free levels 5 and 8 included).
class NineLevelLobbyTest : public LobbyTest {
protected:
    NineLevelLobbyTest() : LobbyTest(9) {}
};

}  // namespace lobbytest
