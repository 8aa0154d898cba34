// Interface and game sounds: which channel plays what, overlapping one-shots
// ending at their clips' lengths, the stop of game sounds, the switches.
#include <algorithm>

#include "AudioFixture.h"

using namespace audiotest;

namespace {

class SoundChannels : public AudioTest {};

}  // namespace

// Character lines share channel 1 with game sounds, so the two one-shots there stand in call
// order: index 0 is "window" at 0.25 and index 1 is "level_passed" at 0.75. Swapping the calls
// would break the indexed volume checks.
TEST_F(SoundChannels, EachOperationPlaysOnItsOwnChannel) {
    engine::AssetReference click(Click), window(Window), passed(Passed);
    AudioSourceManager::PlayUISound(&click, 0.5f);
    AudioSourceManager::PlayGameSound(&window, 0.25f);
    AudioSourceManager::PlayMainCharacterSound(&passed, 0.75f);

    // No frame has run since the three calls, so these checks also show that the sounds start
    // within the call and don't wait for an update.
    EXPECT_EQ(oneShotNames(0), std::vector<std::string>{"btn_click"});
    EXPECT_EQ(oneShotNames(1), (std::vector<std::string>{"window", "level_passed"}));
    EXPECT_FALSE(channel(2).isPlaying());
    EXPECT_FALSE(channel(3).isPlaying());
    EXPECT_FLOAT_EQ(channel(0).oneShots()[0].volumeScale, 0.5f);
    EXPECT_FLOAT_EQ(channel(1).oneShots()[0].volumeScale, 0.25f);
    EXPECT_FLOAT_EQ(channel(1).oneShots()[1].volumeScale, 0.75f);
    // The backend really got three voices at those volumes.
    EXPECT_EQ(backend().volumesOf(*click.asset<engine::AudioClip>()), std::vector<float>{0.5f});
    // Two voices come from channel 1 and one from channel 0. Sounds on one channel mix, they don't
    // replace each other.
    EXPECT_EQ(backend().voiceCount(), 3u);
    // The references hold their loads (synchronous: playing at once).
    EXPECT_EQ(refs(Click), 1);
    EXPECT_EQ(refs(Window), 1);
}

TEST_F(SoundChannels, OverlappingOneShotsEndEachAtItsClipLength) {
    engine::AssetReference click(Click), passed(Passed);
    AudioSourceManager::PlayUISound(&passed, 1.0f);
    // The 0.1 s head start puts the long clip first in the list and gives it a different age from
    // the two clicks.
    run(0.1);
    AudioSourceManager::PlayUISound(&click, 1.0f);
    AudioSourceManager::PlayUISound(&click, 1.0f);  // the same clip on top of itself
    ASSERT_EQ(oneShotNames(0), (std::vector<std::string>{"level_passed", "btn_click", "btn_click"}));

    const double clickLength = click.asset<engine::AudioClip>()->length();
    const double passedLength = passed.asset<engine::AudioClip>()->length();
    // Precondition on the sound files. When the clicks end, the long clip has played for about 0.1
    // + clickLength + 0.017 s, so a margin of 0.2 s keeps it audible at that point.
    ASSERT_LT(clickLength + 0.2, passedLength);
    // One frame beyond the click's length, so the frame that notices the end of both clicks has
    // surely run.
    run(clickLength + 1.0 / 60.0);
    EXPECT_EQ(oneShotNames(0), std::vector<std::string>{"level_passed"});
    // The long one plays on until its own length.
    while (channel(0).oneShotCount() == 1 && channel(0).oneShots()[0].elapsed < passedLength - 0.05)
        app_->world().runFrame();
    // The loop above also stops if the one-shot disappears, so this check tells an early end from
    // reaching the last 0.05 s.
    EXPECT_EQ(oneShotNames(0), std::vector<std::string>{"level_passed"});
    // At most 0.05 s of the clip is left here, so 0.1 s carries it past its end, and the channel
    // then has nothing to play.
    run(0.1);
    EXPECT_FALSE(channel(0).isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0u);
}

TEST_F(SoundChannels, StopGameSoundCutsVoiceLinesOnlyOnTheGameChannel) {
    engine::AssetReference window(Window), passed(Passed), click(Click);
    AudioSourceManager::PlayMainCharacterSound(&passed, 1.0f);
    AudioSourceManager::PlayGameSound(&window, 1.0f);
    run(0.05);
    AudioSourceManager::PlayUISound(&click, 1.0f);
    // Channel 1 holds a character line and a game sound at this moment. The stop ends both, while
    // the click on channel 0 goes on as the one remaining voice.
    AudioSourceManager::StopGameSound();
    EXPECT_FALSE(channel(1).isPlaying());
    EXPECT_EQ(oneShotNames(0), std::vector<std::string>{"btn_click"});
    EXPECT_EQ(backend().voiceCount(), 1u);
    // The channel stays usable after the stop.
    AudioSourceManager::PlayGameSound(&window, 1.0f);
    EXPECT_EQ(oneShotNames(1), std::vector<std::string>{"window"});
}

TEST_F(SoundChannels, AbsentOrUnknownReferencesLogAndPlayNothing) {
    engine::AssetReference empty;
    engine::AssetReference unknown("Assets/AutoBundles/Audio/Sound/UISound/missing.ogg");
    // The three cases are no pointer, a reference without an address, and an address the catalogue
    // can't find. The calls treat them alike.
    struct Case {
        const char* what;
        engine::AssetReference* reference;
    } cases[] = {{"null", nullptr}, {"empty", &empty}, {"unknown address", &unknown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so the three messages counted below belong to this case's
        // three calls and not to an earlier one.
        engine::LogCapture log;
        AudioSourceManager::PlayUISound(c.reference, 1.0f);
        AudioSourceManager::PlayGameSound(c.reference, 1.0f);
        AudioSourceManager::PlayMainCharacterSound(c.reference, 1.0f);
        EXPECT_EQ(log.texts(engine::LogLevel::Info),
                  std::vector<std::string>(3, "assetReference is null"));
        // A bad address passed by reference is reported at Info level and not as an error, unlike
        // the play by address string in the next test.
        EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{});
        EXPECT_FALSE(channel(0).isPlaying());
        EXPECT_FALSE(channel(1).isPlaying());
    }
}

TEST_F(SoundChannels, SoundByAddressStaysLoadedAcrossPlays) {
    // This overload takes the address itself, so there is no caller's reference to hold the load
    // between the two plays.
    AudioSourceManager::PlayUISound(Window, 0.5f);
    AudioSourceManager::PlayUISound(Window, 1.0f);
    EXPECT_EQ(oneShotNames(0), (std::vector<std::string>{"window", "window"}));
    EXPECT_FLOAT_EQ(channel(0).oneShots()[0].volumeScale, 0.5f);
    EXPECT_EQ(refs(Window), 1);  // one load kept, not one per play
    EXPECT_EQ(engine::AssetCatalogue::global().fileReadCount(Window), 1);

    engine::LogCapture log;
    AudioSourceManager::PlayUISound("Assets/AutoBundles/Audio/Sound/UISound/missing.ogg", 1.0f);
    std::vector<std::string> errors = log.texts(engine::LogLevel::Error);
    // Counting by prefix tolerates other error lines about the same failed load and a reason at
    // the end of this one, but still demands exactly one such line.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.starts_with("AudioSourceManager: sound Assets/AutoBundles/Audio/Sound/UISound/"
                                                     "missing.ogg failed to load");
                            }),
              1);
    // The two earlier sounds are still there: the failed play added nothing and cut nothing off.
    EXPECT_EQ(oneShotNames(0).size(), 2u);
}

TEST_F(SoundChannels, TheSwitchesScaleOnlyTheirOwnSounds) {
    using Key = UserDataManger::Key;
    // Each row turns one switch off and lists the volumes expected for a request of 0.8: 0.8 × 1 =
    // 0.8 where the switch doesn't apply and 0.8 × 0 = 0 where it does. The game column stays at
    // 0.8 in the three rows.
    struct Case {
        Key key;
        float ui, game, voice, music;
    } cases[] = {
        {Key::SoundVolume, 0.0f, 0.8f, 0.8f, 0.8f},
        {Key::MainCharacterVolume, 0.8f, 0.8f, 0.0f, 0.8f},
        {Key::BGMVolume, 0.8f, 0.8f, 0.8f, 0.0f},
    };
    engine::AssetReference click(Click), window(Window), passed(Passed), lobby(Lobby);
    for (const Case& c : cases) {
        SCOPED_TRACE(UserDataKeyName(c.key));
        // All three go back to on first, otherwise the switch turned off by the previous row would
        // still silence its sounds in this one.
        for (Key k : {Key::SoundVolume, Key::BGMVolume, Key::MainCharacterVolume}) setSwitch(k, 1);
        setSwitch(c.key, 0);
        EXPECT_EQ(userData_->GetKey<int32_t>(c.key), 0);  // stored, not only in memory
        AudioSourceManager::PlayUISound(&click, 0.8f);
        AudioSourceManager::PlayGameSound(&window, 0.8f);
        AudioSourceManager::PlayMainCharacterSound(&passed, 0.8f);
        AudioSourceManager::PlayBgm(&lobby, 0.8f);
        // A muted sound still counts as a one-shot. It plays at scale 0 and isn't skipped, so the
        // counts are the same in each row.
        ASSERT_EQ(channel(0).oneShotCount(), 1u);
        ASSERT_EQ(channel(1).oneShotCount(), 2u);
        EXPECT_FLOAT_EQ(channel(0).oneShots()[0].volumeScale, c.ui);
        EXPECT_FLOAT_EQ(channel(1).oneShots()[0].volumeScale, c.game);
        EXPECT_FLOAT_EQ(channel(1).oneShots()[1].volumeScale, c.voice);
        // Music loads over the next frames on the first pass, so channel 2 can be checked only
        // after some have run.
        run(0.1);
        EXPECT_EQ(musicName(2), "lobby_music");
        EXPECT_FLOAT_EQ(channel(2).volume(), c.music);
        // Clears the one-shots so that the next row again finds one on channel 0 and two on
        // channel 1. Music needs no stop, as the next PlayBgm restarts it.
        channel(0).stop();
        channel(1).stop();
    }
}

TEST_F(SoundChannels, SwitchingMusicOffKeepsTheCurrentMusicUntilTheNextStarts) {
    engine::AssetReference lobby(Lobby), chapter(Chapter1);
    AudioSourceManager::PlayBgm(&lobby, 1.0f);
    // Longer than the one-second fade, so the output volume read below is the channel's own volume
    // and not a fade level.
    run(1.5);
    ASSERT_EQ(musicName(2), "lobby_music");
    setSwitch(UserDataManger::Key::BGMVolume, 0);
    // The manager's factor changes at once, but a channel takes it in only when music starts.
    EXPECT_FLOAT_EQ(AudioSourceManager::BGMSound, 0.0f);
    run(0.1);
    EXPECT_FLOAT_EQ(channel(2).outputVolume(), 1.0f);  // still heard as it started

    AudioSourceManager::PlayBgm(&chapter, 1.0f);
    run(1.5);
    EXPECT_EQ(musicName(2), "chapter_01");
    // The fade is over by now, so the silence comes from the switch: 1.0 × 0 = 0.
    EXPECT_FLOAT_EQ(channel(2).outputVolume(), 0.0f);
    // The manager loads through its own reference, not the caller's.
    EXPECT_FALSE(chapter.isValid());
}

// The stored number acts as a factor on volume, so 7 must become 1 and -3 must become 0. The game
// sound factor isn't touched by this key.
TEST_F(SoundChannels, StoredSwitchValuesOutsideOnOffAreClamped) {
    setSwitch(UserDataManger::Key::SoundVolume, 7);
    EXPECT_FLOAT_EQ(AudioSourceManager::UISound, 1.0f);
    setSwitch(UserDataManger::Key::SoundVolume, -3);
    EXPECT_FLOAT_EQ(AudioSourceManager::UISound, 0.0f);
    EXPECT_FLOAT_EQ(AudioSourceManager::GameSound, 1.0f);
}
