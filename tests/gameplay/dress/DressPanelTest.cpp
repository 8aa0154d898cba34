// The dress panel on the real in-game scene with the shipped Level_02 record:
// lists, dragging onto the slots, the sure button, hints and the speech phase.
#include "gameplay/dress/DressPanelFixture.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/effects/UIShineEffect.h"
#include "gameplay/screens/CreateTexHelper.h"
#include "prompts/UIUtils.h"
#include "ui/TweenSequenceComponent.h"

namespace dresstest {
namespace {

// A null reference counts as not shown, here and in the overload below. A false result can
// therefore mean either a hidden object or one that does not exist, so checks that need the object
// itself assert it separately.
bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
// Takes the raw pointer that get() yields for buttons, and looks at the active state of the whole
// parent chain, not just the component's own object.
bool shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Walks the full round once per category: list, item list, drag, drop, back to the list. Each pass
// starts from the state the previous one left, so the order of the categories matters for the sure
// button check at the end of the loop.
TEST_F(DressPanelTest, DressesEveryCategoryByDraggingOntoItsSlot) {
    ASSERT_EQ(categories(), 4u);
    EXPECT_TRUE(shown(panel_->layer1Obj));
    EXPECT_FALSE(shown(panel_->layer2Obj));
    EXPECT_FALSE(shown(panel_->sureBtn.get()));
    EXPECT_FALSE(shown(panel_->tipsBtn.get())) << "no hint on the category list";
    EXPECT_EQ(panel_->contentText->text(), record_->contentText);
    for (size_t c = 0; c < categories(); ++c) {
        openCategory(c);
        EXPECT_EQ(panel_->curLayer, 2);
        EXPECT_TRUE(shown(panel_->layer2Obj));
        EXPECT_EQ(panel_->contentText->text(), record_->dressDataArray[c].tipsText);
        EXPECT_TRUE(shown(panel_->tipsBtn.get())) << "category " << c << " has no item yet";
        // The pointer stays down so that the drag layer can be seen while it is up; the release
        // follows as a separate event. The item is c % 3, so categories 0 to 3 take items 0, 1, 2
        // and 0.
        dragItemTo(c % 3, slotCentre(c), false);
        EXPECT_TRUE(shown(panel_->clickImageObj)) << "the drag layer shows while dragging";
        post(engine::InputEvent::up(0, slotCentre(c)));
        // Gives the fade-in time to finish, since the alpha is expected to be exactly 1 below.
        run(0.4);
        const InGameDressPanel::Layer2Data& layer = panel_->layer2DataArray[c];
        EXPECT_EQ(layer.selectIndex, static_cast<int32_t>(c % 3));
        ASSERT_TRUE(layer.createItemImage);
        EXPECT_EQ(layer.createItemImage->gameObject()->name(), std::to_string(c));
        EXPECT_EQ(layer.createItemImage->sprite()->name(), record_->dressDataArray[c].itemDataArray[c % 3].itemSprite.subAsset);
        // The picture must land on the slot's configured place and scale, not where the pointer
        // let go.
        EXPECT_EQ(layer.createItemImage->rectTransform()->anchoredPosition(), layer.configRect->anchoredPosition());
        EXPECT_EQ(layer.createItemImage->rectTransform()->localScale(), layer.configRect->localScale());
        EXPECT_FLOAT_EQ(layer.createItemImage->color().a, 1.0f) << "faded in";
        EXPECT_EQ(panel_->curLayer, 1);
        EXPECT_FALSE(shown(panel_->clickImageObj));
        EXPECT_FALSE(shown(panel_->tipsBtn.get()));
        // The button may appear only when no category is left undressed. With four categories that
        // is after c = 3, where c + 1 is 4.
        EXPECT_EQ(shown(panel_->sureBtn.get()), c + 1 == categories()) << "after category " << c;
    }
    // The icon went back into its list cell at its list size.
    openCategory(0);
    // Category 0 was dressed with item 0 (0 % 3), so cell 0 holds the placed item and cell 1 a
    // free one.
    engine::RectTransform* icon = itemIcon(0);
    EXPECT_EQ(icon->parent(), panel_->layer2ScrollView.scrollRectInit->GetItemObj(0)->child(0)->transform());
    EXPECT_FALSE(icon->gameObject()->getComponent<UIDragItem>()->enabled()) << "the placed item cannot be dragged";
    EXPECT_TRUE(itemIcon(1)->gameObject()->getComponent<UIDragItem>()->enabled());
    EXPECT_FALSE(shown(panel_->tipsBtn.get())) << "a dressed category offers no hint";
}

// A failed drop must leave the slot at its unset state, index -1 and no picture, and must not send
// the player back to the category list.
TEST_F(DressPanelTest, ADropBesideTheSlotPlacesNothing) {
    openCategory(0);
    const engine::Rect slot = panel_->layer2DataArray[0].worldRect;
    // The target lies 400 pixels left of the slot's x and 300 below its y, so it is outside the
    // rectangle on both axes.
    dragItemTo(0, {slot.x - 400, slot.y - 300});
    run(0.3);
    EXPECT_EQ(panel_->layer2DataArray[0].selectIndex, -1);
    EXPECT_FALSE(panel_->layer2DataArray[0].createItemImage);
    EXPECT_EQ(panel_->curLayer, 2) << "the item list stays open";
    // Matches part of the clip name, so the rest of the name does not matter, and other sounds
    // playing at the same time do no harm.
    bool wrong = false;
    for (const auto& shot : oneShots(0)) wrong = wrong || shot.name.find("wrong") != std::string::npos;
    EXPECT_TRUE(wrong) << "the wrong sound plays";
}

// Dresses everything first, because replacing needs a picture already in the slot and the outfit
// path needs a finished outfit to go with.
TEST_F(DressPanelTest, ASecondItemReplacesThePictureWithoutAnotherShowAndForgetsTheOutfitPicture) {
    dressAll();
    const std::string first = panel_->createTexData.GetPath();
    ASSERT_FALSE(first.empty());
    // Counted beforehand and compared afterwards, because dressing the outfit may have left show
    // effects of its own in the list.
    const size_t showsBefore = shownEffects(InGameDressPanel::DressShowEffectPath).size();
    // Kept as a raw pointer to compare identity: the replacement must change the sprite on this
    // object and not create another.
    engine::Image* picture = panel_->layer2DataArray[1].createItemImage.get();
    openCategory(1);
    // There is no wait after this drop. A fade started again would still be below full alpha at
    // the check that follows.
    dragItemTo(2, slotCentre(1));
    EXPECT_EQ(panel_->layer2DataArray[1].createItemImage.get(), picture) << "the same picture object";
    EXPECT_FLOAT_EQ(picture->color().a, 1.0f) << "no fade";
    // Sprite names count from 1 while item indices count from 0, so item 2 is top_3.
    EXPECT_EQ(picture->sprite()->name(), "top_3");
    EXPECT_EQ(shownEffects(InGameDressPanel::DressShowEffectPath).size(), showsBefore) << "no second show effect";
    // Read from the field before GetPath() is called again, because the test expects that call to
    // leave a new path in it.
    EXPECT_TRUE(panel_->createTexData.path.empty()) << "the outfit's picture is forgotten";
    EXPECT_NE(panel_->createTexData.GetPath(), first);

    // The same item again keeps the path.
    const std::string second = panel_->createTexData.GetPath();
    // Item 2 is already placed in category 1, so this drag must change neither the selection nor
    // the path.
    openCategory(1);
    dragItemTo(2, slotCentre(1));
    run(0.3);
    EXPECT_EQ(panel_->layer2DataArray[1].selectIndex, 2) << "the placed item cannot be dragged again";
    EXPECT_EQ(panel_->createTexData.path, second);
}

// The rows fit one rule: scale the height to a width of 1080, take half of what exceeds 1920,
// never less than 0, and subtract 60. For 720 x 1600 the scaled height is 2400, giving 240 - 60 =
// 180. The zero width row fits a width of 1: 1920 * 1080 = 2073600, half the excess is 1035840,
// less 60 is 1035780.
TEST(DressPanelLayout, ButtonContainerHeight) {
    struct Case {
        float w, h, y;
    } cases[] = {{1080, 2400, 180}, {1080, 1920, -60}, {1440, 1920, -60}, {1080, 1600, -60}, {720, 1600, 180},
                 {0, 1920, 1035780}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(InGameDressPanel::ButtonContainerY(c.w, c.h), c.y) << c.w << " x " << c.h;
}

// Checks that the computed height reaches the scene object. The container is found two levels
// above the sure button, so moving the button in the hierarchy breaks this lookup.
TEST_F(DressPanelTest, ButtonContainerSitsAtMinusSixtyOnTheDefaultScreen) {
    auto* container = dynamic_cast<engine::RectTransform*>(panel_->sureBtn->transform()->parent()->parent());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->anchoredPosition(), (engine::Vector2{0, -60}));
}

TEST_F(DressPanelTest, HintPointsAtTheOpenCategorysSlotAndShowsItsText) {
    // A known balance above the price makes both outcomes exact: 100 when nothing is charged, 70
    // after one hint.
    userData().SetItemTotalForEconomy(ItemType::IQ, 100);
    panel_->contentText->setText("");
    // Hidden on the category list; a click there (as by a script) does nothing.
    panel_->OnTipsBtnClick();
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 100);
    openCategory(2);
    // Opening the category has already written this same text. Clearing it makes the later match
    // prove that the hint click wrote it again.
    panel_->contentText->setText("");
    tap(panel_->tipsBtn->gameObject());
    run(0.2);
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 70) << "paid -30";
    EXPECT_EQ(panel_->tipsNumText->text(), "-30");
    EXPECT_EQ(panel_->contentText->text(), record_->dressDataArray[2].tipsText);
    EXPECT_FALSE(shownEffects(UIUtils::TipsEffectPath).empty()) << "the hint flight";
}

// The first two rows sit on either side of the limit, with eleven and twelve characters. The last
// has four characters but twelve bytes in UTF-8, so a choice made by byte length would wrongly
// take the long bubble.
TEST_F(DressPanelTest, BubblesTakeTheShortFormUpToElevenCharacters) {
    struct Case {
        std::string text;
        bool longBubble;
    } cases[] = {{"一二三四五六七八九十一", false}, {"一二三四五六七八九十一二", true}, {"好看吗？", false}};
    for (const Case& c : cases) {
        // An empty asset reference stands for a line without a voice.
        SoundData line{c.text, engine::AssetReference()};
        panel_->speakSubPanel.ShowBubble(line, {540, 960, 0});
        run(0.4);
        EXPECT_EQ(shown(panel_->speakItemLongObj), c.longBubble) << c.text;
        EXPECT_EQ(shown(panel_->speakItemObj), !c.longBubble) << c.text;
        engine::GameObject* bubble = (c.longBubble ? panel_->speakItemLongObj : panel_->speakItemObj).get();
        run(1.5);
        EXPECT_EQ(bubble->findChild("SpeakText")->getComponent<engine::Text>()->text(), c.text);
        EXPECT_FLOAT_EQ(bubble->transform()->localScale().x, 1.0f);
        EXPECT_FALSE(bubble->findChild("SpeakingImage")->getComponent<TweenSequenceComponent>()->enabled())
            << "no voice, no speaking animation";
    }
}

// Shows a voiced line and then a silent one, so whatever the first started has to be undone by the
// second call.
TEST_F(DressPanelTest, ANewBubbleStopsTheVoiceAndItsAnimationTimer) {
    SoundData& voiced = record_->soundDataArray.at(0);
    // Without a voice on this line there would be nothing to stop, and the checks after the second
    // bubble would prove nothing.
    ASSERT_TRUE(voiced.speakClip.runtimeKeyIsValid());
    panel_->speakSubPanel.ShowBubble(voiced, {540, 960, 0});
    frame();
    // A running timer has an index of 0 or more; -1 means there is none.
    EXPECT_GE(panel_->speakSubPanel.timerIndex, 0);
    EXPECT_EQ(oneShots(AudioSourceManager::GameSoundIndex).size(), 1u);
    auto* animator = panel_->speakItemObj->findChild("SpeakingImage")->getComponent<TweenSequenceComponent>();
    EXPECT_TRUE(animator->enabled());
    // Two characters keep this line in the short bubble, the same object whose animator was
    // fetched above.
    SoundData silent{"嗯？", engine::AssetReference()};
    panel_->speakSubPanel.ShowBubble(silent, {540, 960, 0});
    frame();
    EXPECT_EQ(panel_->speakSubPanel.timerIndex, -1);
    EXPECT_TRUE(oneShots(AudioSourceManager::GameSoundIndex).empty()) << "the voice stopped";
    EXPECT_FALSE(animator->enabled());
}

// Enters the speech phase directly through Show(), without dressing the character first.
TEST_F(DressPanelTest, SpeechSpotsShowTheirLinesAndTheLastOneMovesOn) {
    panel_->speakSubPanel.Show();
    frame();
    ASSERT_TRUE(panel_->IsInSpeech());
    EXPECT_EQ(panel_->contentText->text(), InGameDressPanel::SpeechInstruction);
    EXPECT_FALSE(shown(panel_->dressObj));
    EXPECT_TRUE(shown(panel_->speakChildObj));
    EXPECT_TRUE(shown(panel_->wrongBtn.get()));
    EXPECT_TRUE(shown(panel_->tipsBtn.get()));
    engine::GameObject* layout = panel_->speakSubPanel.positionObj.get();
    const size_t spots = layout->childCount();
    // Spots and lines are paired by index, so the loop below can take line i for child i.
    ASSERT_EQ(spots, record_->soundDataArray.size());
    // The hint points at the first spot not yet found.
    userData().SetItemTotalForEconomy(ItemType::IQ, 100);
    tap(panel_->tipsBtn->gameObject());
    EXPECT_EQ(userData().GetItem(ItemType::IQ), 70);
    run(2.0);  // the hint flight masks taps while it runs
    for (size_t i = 0; i < spots; ++i) {
        tap(layout->child(i));
        frame();
        // The same limit as in the bubble test, counted in UTF-16 units: up to eleven is short,
        // from twelve on is long.
        const bool isLong = UIUtils::Utf16Length(record_->soundDataArray[i].speakStr) >= 12;
        EXPECT_TRUE(shown(isLong ? panel_->speakItemLongObj : panel_->speakItemObj)) << "spot " << i;
    }
    // Once the last spot is found there is nothing left to search for, so the wrong and hint
    // buttons must both be gone.
    EXPECT_FALSE(shown(panel_->wrongBtn.get()));
    EXPECT_FALSE(shown(panel_->tipsBtn.get()));
    EXPECT_TRUE(runUntilScene("EndGame", 60 * 30)) << "the level moves on after the last line";
}

}  // namespace
}  // namespace dresstest
