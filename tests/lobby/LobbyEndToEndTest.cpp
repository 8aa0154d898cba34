// The shipped game from its start scene: the lobby, a drag of the carousel and
// the start of a level into the pre-game scene, with the Strength in the save.
#include "LobbyFixture.h"

using namespace lobbytest;

TEST_F(LobbyTest, DragTheCarouselAndStartTheCurrentLevel) {
    enterLobby(1, 100);
    EXPECT_EQ(titleText(), kTitles[1]);
    EXPECT_EQ(costText(), "-20");
    EXPECT_TRUE(costIconShown());
    // One item to the right: the first level, a replay.
    drag(widget("ScrollView"), {540 + 320, 1115});
    world_->runFor(2);
    EXPECT_EQ(lobby().SnappedLevelIndex(), 0);
    EXPECT_EQ(titleText(), kTitles[0]);
    EXPECT_EQ(costText(), "免费");
    EXPECT_FALSE(costIconShown());
    // And back to the current level.
    drag(widget("ScrollView"), {540 - 320, 1115});
    world_->runFor(2);
    ASSERT_EQ(lobby().SnappedLevelIndex(), 1);
    EXPECT_EQ(costText(), "-20");

    tap(widget("StartBtn"));
    ASSERT_TRUE(runUntilScene("PreGame"));
    EXPECT_EQ(scenes().param.gameDataIndex, 1);
    // What the save holds (read through the save file, not the cached manager).
    engine::SaveDocument doc = engine::SaveFile::readDocument(userData().GetSetting());
    EXPECT_EQ(doc.load<int32_t>("Strength"), 80);
    EXPECT_EQ(strength(), 80);
}

TEST_F(LobbyTest, ShippedLevelsEachHaveTheirPicturesAndTitle) {
    for (int level = 0; level < 12; ++level) {
        SCOPED_TRACE(level);
        enterLobby(level);  // the level open and centred
        const LobbyData& data = *lobby().lobbyData;
        ASSERT_EQ(data.dataArray.size(), 12u);
        EXPECT_EQ(data.dataArray[level]->titleStr, kTitles[level]);
        engine::SnapCarouselItem* item = itemOfLevel(level);
        ASSERT_NE(item, nullptr);
        auto* chapter = item->gameObject()->findByPath("Scale/Level/Photo/Chapter")->getComponent<engine::Image>();
        auto* title = item->gameObject()->findByPath("Scale/Level/Title")->getComponent<engine::Image>();
        ASSERT_TRUE(chapter->sprite());
        ASSERT_TRUE(title->sprite());
        // The title picture at its native size.
        EXPECT_NEAR(title->gameObject()->rectTransform()->rect().width, title->sprite()->rect().width, 0.5);
    }
}
