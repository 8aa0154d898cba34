// Music on channels 2 and 3: asynchronous start with a fade, switching,
// stopping one layer, failures, stale loads, and the per-channel remembered
// reference that never releases music still playing on the other channel.
#include "AudioFixture.h"

using namespace audiotest;

namespace {

class MusicChannels : public AudioTest {
protected:
    static const engine::AssetReference& remembered(int index) {
        return AudioSourceManager::LastBgmAssetReference(index);
    }
    static bool loaded(const std::string& address) { return engine::AssetCatalogue::global().isLoaded(address); }
};

}  // namespace

TEST_F(MusicChannels, MusicLoadsThenLoopsFadingInOverOneSecond) {
    engine::AssetReference lobby(Lobby);
    AudioSourceManager::PlayBgm(&lobby, 0.6f);
    EXPECT_EQ(musicName(2), "");  // loading over the next frames
    run(0.1);
    ASSERT_EQ(musicName(2), "lobby_music");
    EXPECT_TRUE(channel(2).loop());
    EXPECT_FLOAT_EQ(channel(2).volume(), 0.6f);
    EXPECT_LT(channel(2).fadeLevel(), 0.2f);
    run(0.5);
    EXPECT_GT(channel(2).fadeLevel(), 0.4f);
    EXPECT_LT(channel(2).fadeLevel(), 0.7f);
    run(0.6);
    EXPECT_FLOAT_EQ(channel(2).fadeLevel(), 1.0f);
    EXPECT_FLOAT_EQ(channel(2).outputVolume(), 0.6f);
    // Looping: still playing after more than the clip's length.
    const double length = channel(2).clip()->length();
    run(length + 0.5);
    EXPECT_EQ(musicName(2), "lobby_music");
    EXPECT_FALSE(channel(3).isPlaying());
    EXPECT_EQ(remembered(2), lobby);
    EXPECT_EQ(remembered(3), engine::AssetReference());
    EXPECT_EQ(refs(Lobby), 1);
}

TEST_F(MusicChannels, NewMusicReplacesTheOldAndReleasesIt) {
    engine::AssetReference lobby(Lobby), chapter(Chapter1);
    AudioSourceManager::PlayBgm(&lobby, 1.0f);
    run(0.2);
    AudioSourceManager::PlayBgm(&chapter, 1.0f);
    run(0.2);
    EXPECT_EQ(musicName(2), "chapter_01");
    EXPECT_LT(channel(2).fadeLevel(), 0.5f);  // the new music fades in again
    EXPECT_EQ(remembered(2), chapter);
    EXPECT_FALSE(loaded(Lobby));
    EXPECT_EQ(refs(Chapter1), 1);
    EXPECT_EQ(backend().voiceCount(), 1u);
}

TEST_F(MusicChannels, TheRememberedReferenceAgainIsNotReleased) {
    engine::AssetReference lobby(Lobby);
    AudioSourceManager::PlayBgm(&lobby, 1.0f);
    run(1.5);
    engine::AudioClipPtr first = channel(2).clip();
    AudioSourceManager::PlayBgm(&lobby, 0.5f);
    // Already loaded: it restarts at once, with the same clip and load.
    EXPECT_EQ(channel(2).clip(), first);
    EXPECT_FLOAT_EQ(channel(2).volume(), 0.5f);
    EXPECT_FLOAT_EQ(channel(2).fadeLevel(), 0.0f);
    run(0.5);
    EXPECT_TRUE(loaded(Lobby));
    EXPECT_EQ(refs(Lobby), 1);
    EXPECT_EQ(engine::AssetCatalogue::global().fileReadCount(Lobby), 1);
    EXPECT_EQ(musicName(2), "lobby_music");
}

TEST_F(MusicChannels, StoppingTheSecondLayerLeavesTheFirstPlaying) {
    engine::AssetReference chapter1(Chapter1), chapter2(Chapter2);
    AudioSourceManager::PlayBgm(&chapter1, 1.0f);
    AudioSourceManager::PlayBgm2(&chapter2, 1.0f);
    run(0.2);
    ASSERT_EQ(musicName(2), "chapter_01");
    ASSERT_EQ(musicName(3), "chapter_02");
    AudioSourceManager::PlayBgm2(nullptr, 1.0f);
    EXPECT_EQ(musicName(3), "");
    EXPECT_EQ(musicName(2), "chapter_01");
    EXPECT_EQ(backend().voiceCount(), 1u);
    // An empty reference stops the first layer the same way.
    engine::AssetReference none;
    AudioSourceManager::PlayBgm(&none, 1.0f);
    EXPECT_EQ(musicName(2), "");
    EXPECT_EQ(backend().voiceCount(), 0u);
}

TEST_F(MusicChannels, MusicOnOneChannelIsNeverReleasedByTheOther) {
    engine::AssetReference lobby(Lobby), chapter1(Chapter1), chapter2(Chapter2);
    // Two tracks at once, as the level screen plays them.
    AudioSourceManager::PlayBgm(&chapter1, 1.0f);
    run(0.2);
    AudioSourceManager::PlayBgm2(&chapter2, 1.0f);
    run(0.2);
    EXPECT_TRUE(loaded(Chapter1)) << "starting channel 3 released channel 2's music";
    EXPECT_EQ(remembered(2), chapter1);
    EXPECT_EQ(remembered(3), chapter2);

    // The same track on both layers, then channel 2 moves on: channel 3 keeps it.
    AudioSourceManager::PlayBgm(&chapter2, 1.0f);
    run(0.2);
    EXPECT_FALSE(loaded(Chapter1));
    EXPECT_EQ(refs(Chapter2), 2);
    AudioSourceManager::PlayBgm(&lobby, 1.0f);
    run(0.2);
    EXPECT_EQ(musicName(2), "lobby_music");
    EXPECT_EQ(musicName(3), "chapter_02");
    EXPECT_EQ(refs(Chapter2), 1);
    EXPECT_TRUE(loaded(Chapter2));
    // Only when its own channel moves on is it released.
    AudioSourceManager::PlayBgm2(&lobby, 1.0f);
    run(0.2);
    EXPECT_FALSE(loaded(Chapter2));
    EXPECT_EQ(refs(Lobby), 2);
}

TEST_F(MusicChannels, AFailedLoadLogsAndKeepsWhatPlays) {
    engine::AssetReference lobby(Lobby), chapter(Chapter1);
    AudioSourceManager::PlayBgm(&lobby, 1.0f);
    run(0.2);
    engine::AssetCatalogue::global().setFailure(Chapter1, "disk gone");
    engine::LogCapture log;
    AudioSourceManager::PlayBgm(&chapter, 1.0f);
    run(0.2);
    EXPECT_EQ(log.texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Asset load failed: disk gone", "加载BGM " + Chapter1 + " 失败"}));
    EXPECT_EQ(musicName(2), "lobby_music");
    EXPECT_EQ(remembered(2), lobby);
    EXPECT_TRUE(loaded(Lobby));
    EXPECT_EQ(refs(Chapter1), 0);  // the failed load is not held
}

TEST_F(MusicChannels, AReferenceLoadedAsSomethingElseIsNotMusic) {
    engine::AssetReference lobby(Lobby);
    AudioSourceManager::PlayBgm(&lobby, 1.0f);
    run(0.2);
    engine::AssetReference bytes(Chapter1);
    bytes.loadAssetAsync<engine::ByteAsset>().waitForCompletion();
    engine::LogCapture log;
    AudioSourceManager::PlayBgm2(&bytes, 1.0f);
    EXPECT_EQ(log.texts(engine::LogLevel::Error), std::vector<std::string>{"加载BGM " + Chapter1 + " 失败"});
    run(0.2);
    EXPECT_EQ(musicName(3), "");
    EXPECT_EQ(musicName(2), "lobby_music");
    bytes.releaseAsset();
}

TEST_F(MusicChannels, MusicTheCallerAlreadyLoadedStartsAtOnceWithTheChannelsOwnLoad) {
    engine::AssetReference chapter(Chapter1);
    chapter.loadAssetAsync<engine::AudioClip>().waitForCompletion();
    AudioSourceManager::PlayBgm(&chapter, 1.0f);
    EXPECT_EQ(musicName(2), "chapter_01");
    EXPECT_EQ(refs(Chapter1), 2);
    chapter.releaseAsset();  // the caller lets go; the channel still holds it
    EXPECT_TRUE(loaded(Chapter1));
    run(0.2);
    EXPECT_EQ(musicName(2), "chapter_01");
}

TEST_F(MusicChannels, OnlyTheLatestRequestOfAChannelPlays) {
    engine::AssetReference lobby(Lobby), chapter1(Chapter1), chapter2(Chapter2);
    engine::AssetCatalogue::global().setDelayFrames(Lobby, 10);
    AudioSourceManager::PlayBgm(&lobby, 1.0f);
    AudioSourceManager::PlayBgm(&chapter1, 1.0f);  // before the first finished loading
    run(0.5);
    EXPECT_EQ(musicName(2), "chapter_01");
    EXPECT_EQ(remembered(2), chapter1);
    EXPECT_EQ(refs(Lobby), 0);

    // A stop while loading cancels the load too.
    engine::AssetCatalogue::global().setDelayFrames(Chapter2, 10);
    AudioSourceManager::PlayBgm2(&chapter2, 1.0f);
    AudioSourceManager::PlayBgm2(nullptr, 1.0f);
    run(0.5);
    EXPECT_EQ(musicName(3), "");
    EXPECT_EQ(refs(Chapter2), 0);
}
