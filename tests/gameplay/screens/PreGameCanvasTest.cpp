// The pre-game screen on the real scene: chapter digits, pages typed out
// after the pause, taps that complete the typing or turn the page, and the
// in-game scene after the last page.
#include "LevelScreenFixture.h"

#include "engine/ui/Image.h"
#include "gameplay/PreGameData.h"
#include "gameplay/screens/PreGameCanvas.h"

using namespace level_test;

namespace {

class PreGameCanvasTest : public LevelScreenFixture {
protected:
    PreGameCanvas* screen() const {
        engine::GameObject* root = engine::GameObject::find("PreGameCanvas");
        return root ? root->getComponent<PreGameCanvas>() : nullptr;
    }
    engine::Image* digit(const char* name) const {
        engine::GameObject* o =
            engine::GameObject::findInScenes(std::string("PreGameCanvas/SafeArea/ChapterBadge/NumImage/") + name, true);
        return o ? o->getComponent<engine::Image>() : nullptr;
    }
    const PreGameData& data() const { return *scenes().totalGameData->oneGameDataArray[0].preGameData; }
};

}  // namespace

TEST_F(PreGameCanvasTest, TypesEachPageAfterThePauseAndTapsCompleteOrTurnIt) {
    bootToLobby();
    enter(0, SceneManager::PreGameScene, "PreGame");
    PreGameCanvas* s = screen();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(data().levelInfoDataArray.size(), 2u);
    const std::string first = data().levelInfoDataArray[0].content;
    const std::string second = data().levelInfoDataArray[1].content;

    // The chapter number as one digit picture.
    EXPECT_TRUE(digit("Units")->gameObject()->activeSelf());
    EXPECT_FALSE(digit("Tens")->gameObject()->activeSelf());
    EXPECT_EQ(digit("Units")->sprite()->name(), "num_" + std::to_string(data().chapterIndex));
    EXPECT_EQ(s->titleText->text(), data().levelInfoDataArray[0].title);

    // Nothing is typed during the pause (the scene change has taken some of it).
    world_->runFor(0.3);
    EXPECT_EQ(s->messageText->text(), "");
    world_->runFor(1.2);
    const std::string partial = s->messageText->text();
    EXPECT_FALSE(partial.empty());
    EXPECT_LT(partial.size(), first.size());
    EXPECT_EQ(first.rfind(partial, 0), 0u);

    // A tap while typing shows it all; the next tap turns the page.
    s->startBtn->press();
    EXPECT_EQ(s->messageText->text(), first);
    EXPECT_FLOAT_EQ(s->messageText->color().a, 1.0f);
    EXPECT_EQ(s->curIndex, 0);
    EXPECT_FALSE(s->IsFinish());
    s->startBtn->press();
    EXPECT_EQ(s->curIndex, 1);
    EXPECT_EQ(s->titleText->text(), data().levelInfoDataArray[1].title);
    EXPECT_EQ(s->messageText->text(), "");

    // A tap in the pause before typing shows the whole text at once.
    world_->runFor(0.5);
    EXPECT_EQ(s->messageText->text(), "");
    s->startBtn->press();
    EXPECT_EQ(s->messageText->text(), second);
    world_->runFor(2.0);
    EXPECT_EQ(s->messageText->text(), second);
    EXPECT_EQ(s->curIndex, 1);

    // Past the last page: the in-game scene.
    for (size_t page = 2; page < data().levelInfoDataArray.size(); ++page) {
        s->startBtn->press();
        s->startBtn->press();
    }
    s->startBtn->press();
    EXPECT_TRUE(s->IsFinish());
    EXPECT_EQ(scenes().requestedScene, SceneManager::InGameScene);
    ASSERT_TRUE(runUntilScene("InGame"));
}

TEST_F(PreGameCanvasTest, ALevelWithoutPagesGoesOnAtTheFirstTapAndTwoDigitChaptersShowBoth) {
    bootToLobby();
    auto total = std::make_shared<TotalGameData>(*scenes().totalGameData);
    auto pre = std::make_shared<PreGameData>(*total->oneGameDataArray[0].preGameData);
    pre->levelInfoDataArray.clear();
    pre->chapterIndex = 12;
    total->oneGameDataArray[0].preGameData = pre;
    scenes().totalGameData = total;
    enter(0, SceneManager::PreGameScene, "PreGame");
    PreGameCanvas* s = screen();
    EXPECT_TRUE(s->IsFinish());
    EXPECT_EQ(s->messageText->text(), "");
    s->startBtn->press();
    EXPECT_EQ(scenes().requestedScene, SceneManager::InGameScene);
    ASSERT_TRUE(runUntilScene("InGame"));

    pre->levelInfoDataArray.push_back({"序", "十二章的开头"});
    enter(0, SceneManager::PreGameScene, "PreGame");
    EXPECT_EQ(digit("Units")->sprite()->name(), "num_2");
    EXPECT_EQ(digit("Tens")->sprite()->name(), "num_1");
    EXPECT_TRUE(digit("Tens")->gameObject()->activeSelf());
}
