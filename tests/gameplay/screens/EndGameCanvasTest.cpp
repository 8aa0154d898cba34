// The end-game screen on the real scene: its texts, the hidden extras, and
// the continue action's table (unlocking, charging, free levels, replays, a
// short resource, the last level).
#include "LevelScreenFixture.h"

#include "core/ItemType.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/screens/EndGameCanvas.h"

using namespace level_test;

namespace {

class EndGameCanvasTest : public LevelScreenFixture {
protected:
    // Looks the screen up afresh on each call, so it has to be called again after a scene change;
    // gives null when the object or its component is absent.
    EndGameCanvas* screen() const {
        engine::GameObject* root = engine::GameObject::find("EndGameCanvas");
        return root ? root->getComponent<EndGameCanvas>() : nullptr;
    }
};

}  // namespace

TEST_F(EndGameCanvasTest, ShowsTheTwoTextsAndOnlyTheContinueButton) {
    bootToLobby();
    enter(0, SceneManager::EndGameScene, "EndGame");
    EndGameCanvas* s = screen();
    ASSERT_NE(s, nullptr);
    const EndGameData& data = *scenes().totalGameData->oneGameDataArray[0].endGameData;
    EXPECT_EQ(s->contentText1->text(), data.text);
    EXPECT_EQ(s->contentText2->text(), data.text2);
    EXPECT_FALSE(s->btn->gameObject()->activeSelf());
    EXPECT_EQ(s->btn->onClick().listenerCount(), 0u);
    EXPECT_FALSE(s->gridRectTransform->gameObject()->activeSelf());
    EXPECT_TRUE(s->normalBtn->gameObject()->activeSelf());
    EXPECT_EQ(s->normalBtn->onClick().listenerCount(), 1u);
    EXPECT_EQ(s->normalBtn->gameObject()->getComponentInChildren<engine::Text>(true)->text(), "继 续");
    auto* group = s->normalBtn->gameObject()->getComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
}

// Finishing index i raises CurLevel to i + 1 if it was lower, and moving on to a newly reached
// level costs its Strength. With index 3 and 100 Strength, CurLevel goes from 3 to 4 and 20 are
// charged, leaving 80; with 19 the unlock stays, nothing is charged and the lobby shows the tip.
// The replay keeps CurLevel 6 and its 5 Strength.
TEST_F(EndGameCanvasTest, ContinueUnlocksChargesAndMovesOnByTheEconomy) {
    struct Row {
        const char* what;
        size_t levels;
        int32_t index, curLevel, strength;
        int32_t wantCurLevel, wantStrength;
        const char* wantScene;
        const char* wantTips;
    };
    const Row rows[] = {
        {"first finish of index 3", 10, 3, 3, 100, 4, 80, "PreGame", ""},
        {"index 3 with too little Strength", 10, 3, 3, 19, 4, 19, "Lobby", "体力不足"},
        {"replay of index 1 with CurLevel 6", 10, 1, 6, 5, 6, 5, "PreGame", ""},
        {"index 4 to the free index 5", 10, 4, 4, 0, 5, 0, "PreGame", ""},
        {"the last level", 10, 9, 9, 100, 10, 100, "Lobby", "恭喜你已全部通关"},
        {"the shipped levels, priced by the lobby configuration", 0, 0, 0, 20, 1, 0, "PreGame", ""},
    };
    bootToLobby();
    const auto shipped = scenes().totalGameData;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Back to the shipped data for each row, so the row with levels 0 does not run on the ten
        // levels of the row before it.
        scenes().totalGameData = shipped;
        if (row.levels) useLevels(row.levels);
        userData().SetKey<int32_t>(UserDataKey::CurLevel, row.curLevel, "");
        userData().SetItem(ItemType::Strength, row.strength);
        // param outlives the scene change; without this the tip of one row would still be there
        // for a row that expects none.
        scenes().param.showTips.clear();
        enter(row.index, SceneManager::EndGameScene, "EndGame");
        screen()->normalBtn->press();
        // A second tap during the change neither raises nor charges again.
        screen()->normalBtn->press();
        // Read before any further frame runs: the unlock, the charge and the next index are in
        // place when press returns, not when the next scene has loaded.
        EXPECT_EQ(userData().GetKey<int32_t>(UserDataKey::CurLevel, ""), row.wantCurLevel);
        EXPECT_EQ(userData().GetItem(ItemType::Strength), row.wantStrength);
        // The index moves on even when the way leads to the lobby: after the last level it is 10,
        // one past the final entry.
        EXPECT_EQ(scenes().param.gameDataIndex, row.index + 1);
        EXPECT_EQ(scenes().param.showTips, row.wantTips);
        ASSERT_TRUE(runUntilScene(row.wantScene)) << sceneName();
    }
}
