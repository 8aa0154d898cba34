// A whole run through the shipped levels on the real scenes: the lobby's
// start, the pre-game pages, every in-game record (finished by a test panel
// standing in for the four gameplay panels), the end-game continue into the
// next level and, after the last one, back to the lobby; then what the save
// file holds.
#include "LevelScreenFixture.h"

#include "core/ItemType.h"
#include "economy/ResourceEconomyPolicy.h"
#include "engine/savefile/SaveDocument.h"
#include "gameplay/screens/EndGameCanvas.h"
#include "gameplay/screens/PreGameCanvas.h"

using namespace level_test;

namespace {

class LevelFlowTest : public LevelScreenFixture {
protected:
    void press(const std::string& path) {
        engine::GameObject* o = engine::GameObject::findInScenes(path, false);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->press();
    }

    // Reads every page of the pre-game scene: one tap while it types, one to turn it.
    void readPages(const PreGameData& pages) {
        PreGameCanvas* screen = engine::GameObject::find("PreGameCanvas")->getComponent<PreGameCanvas>();
        for (const PreGameInfoData& page : pages.levelInfoDataArray) {
            EXPECT_EQ(screen->titleText->text(), page.title);
            world_->runFor(1.5);
            EXPECT_FALSE(screen->messageText->text().empty());
            press("PreGameCanvas/SafeArea/StartBtn");
            EXPECT_EQ(screen->messageText->text(), page.content);
            press("PreGameCanvas/SafeArea/StartBtn");
        }
    }

    // The level's records as the test panel received them, up to the end-game scene.
    std::vector<std::string> playRecords() {
        std::vector<std::string> titles;
        std::shared_ptr<BaseGamePlayData> last;
        runUntil([&] {
            TestPanel* p = panel("TestPanel");
            if (p && p->current && p->current != last) {
                last = p->current;
                titles.push_back(last->titleText);
            }
            return sceneName() == "EndGame" && !scenes().IsSceneChangeInProgress;
        }, 3000);
        return titles;
    }
};

}  // namespace

TEST_F(LevelFlowTest, EveryShippedLevelFromItsPagesToTheLobby) {
    bootToLobby();
    source_->panels = {{"TestPanel", true, true}};
    engine::LogCapture log;
    const auto& levels = scenes().totalGameData->oneGameDataArray;
    ASSERT_EQ(levels.size(), 12u);
    EXPECT_EQ(userData().GetKey<int32_t>(UserDataKey::CurLevel, ""), 0);
    // Enough Strength for every paid level (the free ones cost nothing).
    int32_t paid = 0;
    for (size_t level = 0; level < levels.size(); ++level)
        paid += ResourceEconomyPolicy::IsFreeLevel(static_cast<int32_t>(level)) ? 0 : 1;
    userData().AddFixedReward(ItemType::Strength, 20 * paid);
    const int32_t strength = userData().GetItem(ItemType::Strength);
    ASSERT_GE(strength, 20 * paid);

    // The lobby's start button charges the first level and opens its pages.
    press("LobbyCanvas/SafeArea/StartBtn");
    ASSERT_TRUE(runUntilScene("PreGame"));
    EXPECT_EQ(scenes().param.gameDataIndex, 0);
    EXPECT_EQ(userData().GetItem(ItemType::Strength), strength - 20);
    for (size_t level = 0; level < levels.size(); ++level) {
        SCOPED_TRACE(level);
        readPages(*levels[level].preGameData);
        ASSERT_TRUE(runUntilScene("InGame"));
        std::vector<std::string> want;
        for (const auto& record : levels[level].inGameData->baseGamePlayDataArray) want.push_back(record->titleText);
        EXPECT_EQ(playRecords(), want);
        ASSERT_EQ(sceneName(), "EndGame");
        auto* end = engine::GameObject::find("EndGameCanvas")->getComponent<EndGameCanvas>();
        EXPECT_EQ(end->contentText1->text(), levels[level].endGameData->text);
        press("EndGameCanvas/SafeArea/NormalBtn");
        const bool last = level + 1 == levels.size();
        EXPECT_EQ(scenes().param.showTips, last ? "恭喜你已全部通关" : "");
        EXPECT_EQ(scenes().param.gameDataIndex, static_cast<int32_t>(level + 1));
        ASSERT_TRUE(runUntilScene(last ? "Lobby" : "PreGame"));
    }

    // The save file as the next start would read it: every level unlocked,
    // each paid level paid for with 20 Strength (time refills nothing here).
    engine::SaveDocument saved = LocalSaveStore::Validate(LocalSaveStore::Settings(), true);
    EXPECT_EQ(saved.load<int32_t>("CurLevel"), static_cast<int32_t>(levels.size()));
    EXPECT_EQ(saved.load<int32_t>("Strength"), strength - 20 * paid);
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.texts(engine::LogLevel::Warning), std::vector<std::string>{});
}
