/*
 * Loads a fixed list of sound files from the source tree and checks that each has a length within
 * its expected range. The silent backend reads lengths from file headers, so no audio device is
 * needed. Each clip is also started on one channel to show that it can be played.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"

using namespace engine;

namespace {

// Both bounds are exclusive, and wide enough to catch a wrong or cut-off file without fixing an
// exact length.
struct SoundAsset {
    const char* path;  // under the repository root
    double minSeconds;
    double maxSeconds;
};

}  // namespace

TEST(SoundAssets, EveryCommittedSoundDecodesWithAPlausibleLength) {
    const SoundAsset assets[] = {
        {"assets/AutoBundles/Audio/Sound/UISound/btn_click.ogg", 0.02, 0.5},
        {"assets/AutoBundles/Audio/Sound/UISound/right.ogg", 0.2, 3.0},
        {"assets/AutoBundles/Audio/Sound/UISound/wrong.ogg", 0.2, 3.0},
        {"assets/AutoBundles/Audio/Sound/UISound/question.ogg", 0.2, 3.0},
        {"assets/AutoBundles/Audio/Sound/UISound/window.ogg", 0.1, 3.0},
        {"assets/AutoBundles/Audio/Sound/UISound/hint.ogg", 0.2, 3.0},
        {"assets/AutoBundles/Audio/Sound/UISound/level_passed.ogg", 1.0, 3.0},
        {"assets/AutoBundles/Audio/Sound/UISound/camera_shutter.mp3", 0.05, 3.0},
        {"assets/AutoBundles/Audio/Music/lobby_music.ogg", 30.0, 60.0},
        {"assets/AutoBundles/Audio/Music/chapter_01.ogg", 30.0, 60.0},
        {"assets/AutoBundles/Audio/Music/chapter_02.ogg", 30.0, 60.0},
        {"assets/AutoBundles/Audio/Music/pregame_theme.ogg", 15.0, 40.0},
        {"assets/AutoBundles/Audio/Sound/Ambience/cafe_ambience.ogg", 4.0, 20.0},
        {"assets/AutoBundles/Audio/Sound/Ambience/park_ambience.ogg", 4.0, 20.0},
    };
    AudioSystem audio(AudioBackendKind::Silent);
    AudioChannel& channel = audio.createChannel("check");
    for (const SoundAsset& a : assets) {
        SCOPED_TRACE(a.path);
        // A missing or unreadable file throws here, which ends the test at that entry.
        AudioClipPtr clip = audio.loadClipFile(std::string(VELMORA_SOURCE_DIR) + "/" + a.path);
        EXPECT_GT(clip->length(), a.minSeconds);
        EXPECT_LT(clip->length(), a.maxSeconds);
        channel.playOneShot(clip);
    }
    // update() is never called, so no one-shot can have ended and the count equals the number of
    // entries.
    EXPECT_EQ(channel.oneShotCount(), std::size(assets));
}
