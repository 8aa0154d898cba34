// The lobby's resource bar and top row: advert rewards shown in the reward
// popup, the IQ balance made in code, the gift-code button and the spacing.
#include "lobby/EconomyPopupFixture.h"

namespace lobbytest {
namespace {

// One advert must carry Strength past the 100 shown as its maximum: 95 + 20 gives 115, with no
// clamping. The balance, the reward popup and the resource bar are all read after the same short
// run, so they have to agree without a later refresh. The second half repeats the path for IQ.
TEST_F(EconomyPopupTest, StrengthAdvertAt95ShowsTwentyAnd115Over100InTheSameAction) {
    // Without a delay the simulated advert can finish inside the half second run after the confirm
    // tap.
    engine::ScopedSetting instant("ads.fake.delay", "0");
    enterLobby(0, 95);
    tap(widget("StrengthPlayBtn"));
    ASSERT_EQ(confirmText(), "是否观看广告获得20体力");
    // The dialog hangs under MasterCanvas, outside the LobbyCanvas/SafeArea root that widget()
    // prefixes, so it is looked up by its full path.
    tap(engine::GameObject::find("MasterCanvas/Notification/ConfirmNotification/Panel/Confirm"));
    world_->runFor(0.5);
    EXPECT_EQ(strength(), 115);
    ASSERT_TRUE(popupShown("RewardNotification"));
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"+20", ""}));
    EXPECT_EQ(lobby().strengthText->text(), "115/100");
    EXPECT_EQ(lobby().strengthAddNumText->text(), "+20");
    confirmReward();

    // Read just before the second advert, so the checks below measure a gain of 40 whatever the
    // starting balance is.
    const int32_t iqBefore = iq();
    tap(widget("IQPlayBtn"));
    ASSERT_EQ(confirmText(), "是否观看广告获得40提示点");
    tap(engine::GameObject::find("MasterCanvas/Notification/ConfirmNotification/Panel/Confirm"));
    world_->runFor(1.2);  // the balance catches up at the next one-second refresh
    EXPECT_EQ(iq(), iqBefore + 40);
    // The first cell is Strength and the second IQ. The empty first cell shows that the earlier
    // "+20" was not carried over.
    EXPECT_EQ(rewardCells(), (std::pair<std::string, std::string>{"", "+40"}));
    EXPECT_EQ(lobby().iqBalanceText->text(), std::to_string(iqBefore + 40) + "/100");
    EXPECT_EQ(lobby().iqAddNumText->text(), "+40");
}

TEST_F(EconomyPopupTest, IQBalanceIsClonedBesideTheStrengthBalance) {
    engine::GameObject* panel = widget("ResourcePanel");
    engine::GameObject* iqText = panel->findChild("IQBalanceText");
    engine::GameObject* iqIcon = panel->findChild("IQBalanceIcon");
    ASSERT_NE(iqText, nullptr);
    ASSERT_NE(iqIcon, nullptr);
    // Runs past the one-second refresh, so the text holds the current balance when it is compared.
    world_->runFor(1.1);
    EXPECT_EQ(iqText->getComponent<engine::Text>()->text(), std::to_string(iq()) + "/100");
    EXPECT_FALSE(iqText->getComponent<engine::Text>()->raycastTarget());
    // Row of the full-balance marker, column of the Strength text; the icon as far left of it as the Strength icon.
    const auto strengthPos = panel->findChild("StrengthText")->rectTransform()->anchoredPosition();
    EXPECT_EQ(iqText->rectTransform()->anchoredPosition(),
              (engine::Vector2{strengthPos.x, panel->findChild("StrengthFull")->rectTransform()->anchoredPosition().y}));
    // The icon's offset from its text is taken from the Strength pair and added to the IQ text's
    // position, so moving the pair in the scene does not break the check.
    const auto iconOffset = panel->findChild("StrengthIcon")->rectTransform()->anchoredPosition() - strengthPos;
    EXPECT_EQ(iqIcon->rectTransform()->anchoredPosition(), iqText->rectTransform()->anchoredPosition() + iconOffset);
    EXPECT_EQ(iqIcon->getComponent<engine::Image>()->sprite(), widget("IQPlayBtn")->getComponent<engine::Image>()->sprite());
    EXPECT_EQ(iqIcon->rectTransform()->sizeDelta(), (engine::Vector2{54, 36}));
    // The IQ text stands at this marker's height, so a visible marker would share its row.
    EXPECT_FALSE(widget("ResourcePanel/StrengthFull")->activeSelf());
}

TEST_F(EconomyPopupTest, TopRowStandsAtEqualStepsWithTheGiftButtonLastAndTheGroupButtonHidden) {
    // widget() also finds inactive objects, which is why a hidden button can be fetched and its
    // own active flag read.
    EXPECT_FALSE(widget("GroupBtn")->activeSelf());
    engine::GameObject* gift = widget("GiftCodeBtn");
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_EQ(gift->siblingIndex(), widget("AlbumBtn")->siblingIndex() + 1);
    EXPECT_EQ(gift->getComponentInChildren<engine::Text>(true)->text(), "礼包");
    EXPECT_NE(gift->getComponent<engine::Image>()->sprite(), widget("AlbumBtn")->getComponent<engine::Image>()->sprite());
    const char* row[] = {"SettingBtn", "SignBtn", "AlbumBtn", "GiftCodeBtn"};
    const engine::Vector2 origin = widget(row[0])->rectTransform()->anchoredPosition();
    const float step = 130;  // the template's sign-to-album distance
    // Positions are measured from the first button, so the expected x offsets are 0, 130, 260 and
    // 390, all at the same y.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(widget(row[j])->rectTransform()->anchoredPosition(), (engine::Vector2{origin.x + j * step, origin.y})) << row[j];
    EXPECT_EQ(widget("GiftCodeBtn")->rectTransform()->sizeDelta(), widget("AlbumBtn")->rectTransform()->sizeDelta());
    // The gift-code button's right edge stays on the screen.
    const auto corners = gift->rectTransform()->getWorldCorners();
    // Corner 2 is the top right one. Both rectangles are compared in world space, so the canvas
    // scale does not matter.
    const auto canvas = engine::GameObject::find("LobbyCanvas")->rectTransform()->getWorldCorners();
    EXPECT_LE(corners[2].x, canvas[2].x);
}

TEST_F(EconomyPopupTest, TheRedDotPulsesTheSignButtonUntilAClaimAndTheAlbumButtonOpensTheGrid) {
    ASSERT_TRUE(redDotShown());
    EXPECT_FALSE(lobby().dailySignRedDotImage->raycastTarget());
    EXPECT_NE(lobby().dailySignRedDotImage->sprite(), nullptr);
    // The stored resting scale is used because the live scale may already be part way through a
    // pulse.
    const engine::Vector3 base = lobby().dailySignButtonBaseScale;
    // The pulse peaks at 1.08 times the base after 0.4 s and is back at the base after 0.8 s.
    world_->runFor(0.4);
    EXPECT_NEAR(widget("SignBtn")->transform()->localScale().x, base.x * 1.08f, 0.01f);
    world_->runFor(0.4);
    EXPECT_NEAR(widget("SignBtn")->transform()->localScale().x, base.x, 0.01f);
    world_->runFor(0.4 + 0.8 + 0.2);  // the pause, then the next pulse
    EXPECT_GT(widget("SignBtn")->transform()->localScale().x, base.x + 0.01f);
    openSign();
    tapClaim();
    // Compared exactly, not within a tolerance: the claim must put the scale back at once,
    // wherever the pulse stood, and the check a second later looks for a pulse that moves it
    // again.
    EXPECT_EQ(widget("SignBtn")->transform()->localScale(), base);
    world_->runFor(1);
    EXPECT_EQ(widget("SignBtn")->transform()->localScale(), base);
    EXPECT_FALSE(redDotShown());

    confirmReward();
    tapClaim();
    tap(widget("AlbumBtn"));
    EXPECT_TRUE(popupShown("AlbumTotalNotification"));
}

}  // namespace
}  // namespace lobbytest
