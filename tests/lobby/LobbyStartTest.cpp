// The lobby's cost badge, lock cover and level start on the real lobby scene.
#include "LobbyFixture.h"

using namespace lobbytest;

namespace {

// What a press on the start button leads to; the value picks the group of checks in the switch
// below.
enum class Start { PreGame, Locked, AdvertOffer };

struct StartCase {
    const char* name;
    int curLevel;
    int focus;
    // The balance when the lobby is entered, before the start button is tapped.
    int strength;
    // What the screen shows.
    bool locked;
    const char* badge;  // cost text; nullptr: the badge is hidden
    bool icon;
    // What the start button does.
    Start start;
    // The balance read straight after the tap; for an advert offer it is read again after Cancel
    // and must still be the same.
    int strengthAfter;
};

// The rows sit on the edges of the price rule. At a price of 20, a balance of 100 leaves 80 and a
// balance of 20 leaves 0 and still starts, while 19 is one short and stays 19 behind an advert
// offer. Levels 5 and 8, and level 1 replayed when the current level is 4, take nothing.
const StartCase kStartCases[] = {
    {"current level is paid", 2, 2, 100, false, "-20", true, Start::PreGame, 80},
    {"exactly enough Strength", 3, 3, 20, false, "-20", true, Start::PreGame, 0},
    {"level 5 is free", 5, 5, 100, false, "免费", false, Start::PreGame, 100},
    {"level 8 is free, even without Strength", 8, 8, 0, false, "免费", false, Start::PreGame, 0},
    {"a replay is free", 4, 1, 100, false, "免费", false, Start::PreGame, 100},
    {"Strength short", 2, 2, 19, false, "-20", true, Start::AdvertOffer, 19},
    {"a locked level", 1, 2, 100, true, nullptr, false, Start::Locked, 100},
};

}  // namespace

// Runs the whole table in one world, so each case enters the lobby anew with its own level and
// balance and has to leave no scene change behind. What is on screen is checked before the tap,
// because a start that succeeds begins to leave the lobby.
TEST_F(NineLevelLobbyTest, BadgeLockAndStartFollowTheEconomyPolicy) {
    for (const StartCase& c : kStartCases) {
        SCOPED_TRACE(c.name);
        enterLobby(c.curLevel, c.strength);
        focus(c.focus);
        // Stops the test if the carousel rests elsewhere, since the checks below would then
        // describe another level.
        ASSERT_EQ(lobby().SnappedLevelIndex(), c.focus);
        EXPECT_EQ(itemPartShown(c.focus, "Lock"), c.locked);
        EXPECT_EQ(itemPartShown(c.focus, "Level"), !c.locked);
        EXPECT_EQ(titleText(), c.locked ? "" : "关卡" + std::to_string(c.focus));
        EXPECT_EQ(costTextShown(), c.badge != nullptr);
        EXPECT_EQ(widget("CostBadge")->activeSelf(), c.badge != nullptr);  // the frame goes with the text
        // A null badge means there is no text to compare; that case ends with the hidden checks
        // above.
        if (c.badge) {
            EXPECT_EQ(costText(), c.badge);
        }
        EXPECT_EQ(costIconShown(), c.icon);

        tap(widget("StartBtn"));
        EXPECT_EQ(strength(), c.strengthAfter);
        switch (c.start) {
            case Start::PreGame:
                EXPECT_TRUE(scenes().IsSceneChangeInProgress);
                EXPECT_EQ(scenes().requestedScene, SceneManager::PreGameScene);
                // The level passed on is the focused one, not the current one: the replay row has
                // current level 4 and must hand over 1.
                EXPECT_EQ(scenes().param.gameDataIndex, c.focus);
                break;
            case Start::Locked:
                EXPECT_FALSE(scenes().IsSceneChangeInProgress);
                EXPECT_EQ(toasts(), std::vector<std::string>{"请通关上一关卡"});
                break;
            case Start::AdvertOffer:
                EXPECT_FALSE(scenes().IsSceneChangeInProgress);
                EXPECT_EQ(confirmText(), "体力不足，是否观看广告获得20体力");
                // Short Strength is answered by the dialog alone, without a toast beside it.
                EXPECT_EQ(toasts(), std::vector<std::string>{});
                // Declining must cost nothing and also closes the dialog before the next case
                // enters the lobby.
                tap(engine::GameObject::find("MasterCanvas/Notification/ConfirmNotification/Panel/Cancel"));
                EXPECT_EQ(strength(), c.strengthAfter);
                break;
        }
        // Let a started scene change finish before the next case returns to the lobby.
        for (int i = 0; i < 600 && scenes().IsSceneChangeInProgress; ++i) world_->runFrame();
        // The loop above gives up after 600 frames, so a change that hangs fails here instead of
        // spoiling the next case.
        ASSERT_FALSE(scenes().IsSceneChangeInProgress);
    }
}

TEST_F(NineLevelLobbyTest, PolicyOverwritesTheAuthoredPricesAndAdvertRewards) {
    const LobbyData& data = *lobby().lobbyData;
    ASSERT_EQ(data.dataArray.size(), 9u);
    for (size_t i = 0; i < data.dataArray.size(); ++i) {
        EXPECT_EQ(data.dataArray[i]->costData->moneyType, ItemType::Strength);
        // The index is the level number: 5 and 8 cost 0, the other seven cost 20. It is printed on
        // failure to tell which entry is wrong.
        EXPECT_EQ(data.dataArray[i]->costData->costNum, i == 5 || i == 8 ? 0 : 20) << i;
    }
    EXPECT_EQ(*data.strengthAddData, (LobbyData::AddData{20, 0}));
    EXPECT_EQ(*data.iqAddData, (LobbyData::AddData{40, 0}));
    // Nine levels plus one null entry at each end make 11, so level i sits at position i + 1 of
    // the scroll view's array.
    EXPECT_EQ(lobby().scrollViewDataArray.size(), 11u);
    EXPECT_EQ(lobby().scrollViewDataArray.front(), nullptr);
    EXPECT_EQ(lobby().scrollViewDataArray.back(), nullptr);
}

// Confirming the offer adds 20 to the 5 left, giving 25. The level is not started on the way,
// which would have taken 20 again, and the player stays in the lobby.
TEST_F(NineLevelLobbyTest, ShortStrengthAdvertGrantsTwentyOnlyOnSuccess) {
    // Has to be in place before the advert is confirmed; it lasts until the end of the test.
    engine::ScopedSetting instant("ads.fake.delay", "0");
    enterLobby(2, 5);
    tap(widget("StartBtn"));
    ASSERT_EQ(confirmText(), "体力不足，是否观看广告获得20体力");
    tap(engine::GameObject::find("MasterCanvas/Notification/ConfirmNotification/Panel/Confirm"));
    world_->runFor(3);
    EXPECT_EQ(strength(), 25);
    EXPECT_EQ(sceneName(), "Lobby");
    EXPECT_FALSE(scenes().IsSceneChangeInProgress);
    EXPECT_EQ(lobby().strengthText->text(), "25/100");
}

TEST_F(NineLevelLobbyTest, StartClicksDuringASceneChangeAreIgnored) {
    enterLobby(0, 100);
    engine::GameObject* start = widget("StartBtn");
    // Calls the button component directly, so the repeated presses reach it even while the scene
    // is changing.
    start->getComponent<engine::Button>()->press();
    ASSERT_TRUE(scenes().IsSceneChangeInProgress);
    // Counted after the first press, so that press's own sound is already included and any
    // increase comes from the ignored ones.
    size_t sounds = AudioSourceManager::Source(AudioSourceManager::UISoundIndex)->channel()->oneShotCount();
    start->getComponent<engine::Button>()->press();
    start->getComponent<engine::Button>()->press();
    // Charged once, 100 - 20 = 80; a second charge would show 60.
    EXPECT_EQ(strength(), 80);
    EXPECT_EQ(AudioSourceManager::Source(AudioSourceManager::UISoundIndex)->channel()->oneShotCount(), sounds);
    EXPECT_EQ(scenes().param.gameDataIndex, 0);
}

// Entering the lobby sets both stored finish times to 0, whether the old value was large or small,
// and takes the pending tip out of the scene parameters, so a second entry has nothing left to
// show.
TEST_F(NineLevelLobbyTest, AdvertFinishTimesAreResetAndEndGameTipsShownOnce) {
    userData().SetKey<int32_t>(UserDataKey::Lobby_AddStrengthFinishTime, 1999999999);
    userData().SetKey<int32_t>(UserDataKey::Lobby_AddIQFinishTime, 12345);
    scenes().param.showTips = "恭喜你已全部通关";
    // The level indices run from 0 to 8, so 9 is one past the last level.
    enterLobby(9);
    EXPECT_EQ(userData().GetKey<int32_t>(UserDataKey::Lobby_AddStrengthFinishTime), 0);
    EXPECT_EQ(userData().GetKey<int32_t>(UserDataKey::Lobby_AddIQFinishTime), 0);
    EXPECT_EQ(scenes().param.showTips, "");
    world_->runFrames(5);
    EXPECT_EQ(toasts(), std::vector<std::string>{"恭喜你已全部通关"});
    world_->runFor(4);  // the toast fades

    // The tip is not set again here. The earlier toast has faded by now, so a toast found below
    // could only come from this second entry.
    enterLobby(9);
    world_->runFrames(5);
    EXPECT_EQ(toasts(), std::vector<std::string>{});
}

TEST_F(NineLevelLobbyTest, AdvertButtonsShowTheirAmountsAndBalancesTheCap) {
    enterLobby(0, 95);
    world_->runFor(1.2);
    EXPECT_EQ(lobby().strengthAddNumText->text(), "+20");
    EXPECT_EQ(lobby().iqAddNumText->text(), "+40");
    // Checked through the whole hierarchy, because a button that is active itself is still
    // invisible under an inactive parent.
    EXPECT_TRUE(lobby().strengthPlayBtn->gameObject()->activeInHierarchy());
    EXPECT_TRUE(lobby().iqPlayBtn->gameObject()->activeInHierarchy());
    EXPECT_EQ(lobby().strengthText->text(), "95/100");
    EXPECT_FALSE(lobby().hurryUpBtn->gameObject()->activeSelf());
    EXPECT_TRUE(lobby().startBtn->gameObject()->activeSelf());
}
