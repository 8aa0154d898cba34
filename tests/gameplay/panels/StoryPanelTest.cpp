// The story panel in the real in-game scene: fade and typing completed by
// taps, same-speaker speeches without a fade, the voice of each line by
// speaker, a line without a clip, and the end of the dialogue.
#include "PanelFixture.h"
#include "persistence/UserDataKey.h"

namespace paneltest {
namespace {

const std::string Voice = "Assets/AutoBundles/Audio/Voice/";

SpeakData speech(const std::string& name, std::vector<std::string> lines, std::vector<std::string> clips = {}) {
    SpeakData s;
    s.nameText = name;
    s.speakTextArray = std::move(lines);
    for (const auto& c : clips) s.audioClipAssetReferenceArray.emplace_back(Voice + c);
    return s;
}

class StoryPanel : public PanelTest {
protected:
    // A story record with these speeches, on the cafe picture.
    std::shared_ptr<StroyGamePlayData> story(std::vector<SpeakData> speeches) {
        auto record = std::make_shared<StroyGamePlayData>(*shipped<StroyGamePlayData>(0, 0));
        record->speakDataArray = std::move(speeches);
        return record;
    }
    void next() { tap(storyPanel()->nextBtn->gameObject()); }
    float boxAlpha() { return storyPanel()->stroyModeCanvasGroup->alpha(); }
    std::string message() { return storyPanel()->messageText->text(); }
    std::vector<OneShotClip> voices() { return oneShots(AudioSourceManager::GameSoundIndex); }
};

TEST_F(StoryPanel, TapsCompleteTheFadeThenTheTypingThenMoveOn) {
    play({story({speech("顾言", {"欢迎光临！第一次来吗？", "今天推荐樱花拿铁，春天限定的。"})})});
    InGameStroyPanel* panel = storyPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->stroyModeObj->activeInHierarchy());
    EXPECT_EQ(panel->nameText->text(), "顾言");
    run(0.2);
    EXPECT_GT(boxAlpha(), 0.0f);
    EXPECT_LT(boxAlpha(), 1.0f) << "fading in";
    EXPECT_EQ(message(), "") << "nothing typed during the fade";

    next();  // completes the fade; typing starts
    EXPECT_EQ(boxAlpha(), 1.0f);
    run(0.3);
    const std::string partial = message();
    EXPECT_FALSE(partial.empty());
    EXPECT_NE(partial, "欢迎光临！第一次来吗？");

    next();  // completes the typing
    EXPECT_EQ(message(), "欢迎光临！第一次来吗？");
    EXPECT_EQ(panel->speakIndex, 0);

    next();  // the next line
    EXPECT_EQ(panel->speakIndex, 1);
    run(0.2);
    EXPECT_EQ(boxAlpha(), 1.0f) << "same speaker: no fade";
    EXPECT_FALSE(message().empty());
    EXPECT_NE(message(), "今天推荐樱花拿铁，春天限定的。");
}

TEST_F(StoryPanel, SameSpeakerTwiceTypesAtOnceAndANewSpeakerFadesAfresh) {
    play({story({speech("沐川", {"嗯。"}), speech("沐川", {"那就来一杯樱花拿铁吧。"}), speech("顾言", {"好的，请稍等。"})})});
    run(1.5);
    ASSERT_EQ(message(), "嗯。");
    next();  // the second speech: same speaker
    EXPECT_EQ(storyPanel()->curIndex, 1);
    EXPECT_EQ(boxAlpha(), 1.0f);
    run(0.3);
    EXPECT_EQ(boxAlpha(), 1.0f);
    EXPECT_EQ(message().rfind("那", 0), 0u) << message();
    run(2);
    next();  // the third speech: another speaker fades in with an empty box
    EXPECT_EQ(storyPanel()->nameText->text(), "顾言");
    EXPECT_EQ(message(), "");
    EXPECT_LT(boxAlpha(), 0.5f);
}

TEST_F(StoryPanel, TheLastSpeakerOfOneRecordCarriesOverToTheNext) {
    play({story({speech("顾言", {"好的。"})}), story({speech("顾言", {"请慢用。"})})});
    run(1.5);
    next();
    EXPECT_EQ(canvas()->curIndex, 1);
    EXPECT_EQ(boxAlpha(), 1.0f) << "no fade for the same speaker in the next record";
    run(1.0);
    EXPECT_EQ(message(), "请慢用。");
}

TEST_F(StoryPanel, EachLineIsVoicedByItsSpeakerAndALineWithoutAClipStopsThePrevious) {
    // The character voice switched off: her lines play at volume 0, the others at full.
    userData().SetKey<int32_t>(UserDataKey::MainCharacterVolume, 0, "");
    AudioSourceManager::RefreshVolume();
    play({story({speech("顾言", {"欢迎光临！第一次来吗？"}, {"Level_01/guyan_01.ogg"}),
                 speech("沐川", {"嗯，我上周刚搬到这附近。", "那就来一杯樱花拿铁吧。"}, {"Level_01/muchuan_01.ogg"})})});
    auto voiced = [this] {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& v : voices()) out.emplace_back(v.name, v.volumeScale);
        return out;
    };
    using Voiced = std::vector<std::pair<std::string, float>>;
    EXPECT_EQ(voiced(), (Voiced{{"guyan_01", 1.0f}}));
    // Each time straight on, while the line before is still spoken.
    while (storyPanel()->tween.isActive()) next();
    next();
    EXPECT_EQ(voiced(), (Voiced{{"muchuan_01", 0.0f}})) << "顾言's line cut, 沐川's at her volume";
    while (storyPanel()->tween.isActive()) next();
    next();
    EXPECT_EQ(storyPanel()->speakIndex, 1);
    EXPECT_EQ(voiced(), Voiced{}) << "a line without a clip silences the one before";
}

TEST_F(StoryPanel, TheLastTapOfTheDialogueAdvancesTheCanvasExactlyOnce) {
    auto question = shipped<QuestionGamePlayData>(0, 1);
    play({story({speech("顾言", {"好的。"})}), question});
    run(1.5);
    next();
    EXPECT_EQ(canvas()->curIndex, 1);
    EXPECT_FALSE(storyPanel()->gameObject()->activeSelf());
    EXPECT_TRUE(questionPanel()->gameObject()->activeSelf());
    // A further tap reaching the panel before it went would not advance again.
    storyPanel()->OnNextBtnClick();
    EXPECT_EQ(canvas()->curIndex, 1);
}

TEST_F(StoryPanel, ADialogueWithoutSpeechesEndsOnTheFirstTap) {
    play({story({}), shipped<QuestionGamePlayData>(0, 1)});
    EXPECT_EQ(canvas()->curIndex, 0);
    next();
    EXPECT_EQ(canvas()->curIndex, 1);
}

}  // namespace
}  // namespace paneltest
