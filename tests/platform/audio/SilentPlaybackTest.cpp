/*
 * Drives channels on the silent backend, where time moves only when update() is called, so ends,
 * fades and loops can be checked at chosen moments without waiting. Each test creates channels on
 * the fixture's system, starts clips, advances the clock and compares channel state with the
 * voices the backend holds. A channel has one main clip, which can loop, fade and pause, plus
 * overlapping one-shots. What a voice outputs is the product of its own scale or fade, the channel
 * volume and the master volume, or zero when muted.
 */
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"

using namespace engine;

namespace {

// GoogleTest builds a fresh fixture for each test, so each starts with no channels and the
// previous system is already closed, as the one-at-a-time rule requires.
class SilentPlayback : public ::testing::Test {
protected:
    AudioClipPtr clip(const std::string& name, double seconds) {
        return audio.loadClip(name, audiotest::sineWavSeconds(seconds));
    }
    // The cast is valid because the audio member is constructed with the Silent kind.
    SilentAudioBackend& backend() { return static_cast<SilentAudioBackend&>(audio.backend()); }
    // Advances in frame-sized steps, like the frame loop does.
    void run(double seconds, double step = 1.0 / 60.0) {
        // Stops at a tiny remainder rather than at zero, since repeated subtraction leaves
        // rounding residue. The last step is shortened to fit: 0.29 s is 17 steps of 1/60 s and
        // one of about 0.0067 s.
        while (seconds > 1e-12) {
            const double dt = std::min(step, seconds);
            audio.update(dt);
            seconds -= dt;
        }
    }

    AudioSystem audio{AudioBackendKind::Silent};
};

}  // namespace

TEST_F(SilentPlayback, OverlappingOneShotsPlayTogetherAndEndAtTheirOwnLengths) {
    AudioChannel& ui = audio.createChannel("ui");
    auto shortClip = clip("short", 0.5);
    auto longClip = clip("long", 1.0);

    ui.playOneShot(shortClip, 1.0f);
    audio.update(0.25);
    ui.playOneShot(longClip, 0.5f);
    ui.playOneShot(shortClip, 1.0f);  // the same clip again, on top of itself

    ASSERT_EQ(ui.oneShotCount(), 3u);
    EXPECT_TRUE(ui.isPlaying());
    // This asks about the main clip alone; one-shots count only towards isPlaying().
    EXPECT_FALSE(ui.isClipPlaying());
    EXPECT_EQ(backend().voiceCount(), 3u);

    audio.update(0.2);  // t = 0.45: all three still sound
    EXPECT_EQ(ui.oneShotCount(), 3u);
    audio.update(0.05);  // t = 0.5: the first short one ends exactly at its length
    ASSERT_EQ(ui.oneShotCount(), 2u);
    EXPECT_EQ(ui.oneShots()[0].clip, longClip);
    // Elapsed time counts from the one-shot's own start at t = 0.25, not from the channel's first
    // sound.
    EXPECT_DOUBLE_EQ(ui.oneShots()[0].elapsed, 0.25);

    audio.update(0.2);  // t = 0.7
    EXPECT_EQ(ui.oneShotCount(), 2u);
    audio.update(0.05);  // t = 0.75: the second short one (started at 0.25) ends
    ASSERT_EQ(ui.oneShotCount(), 1u);
    EXPECT_EQ(ui.oneShots()[0].clip, longClip);

    // The long clip has now played 0.99 s of its 1.0 s.
    audio.update(0.49);  // t = 1.24
    EXPECT_TRUE(ui.isPlaying());
    audio.update(0.01);  // t = 1.25: the long one ends
    EXPECT_EQ(ui.oneShotCount(), 0u);
    EXPECT_FALSE(ui.isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0u);
}

TEST_F(SilentPlayback, OneShotEndsAfterItsLengthInFrameSteps) {
    AudioChannel& ui = audio.createChannel("ui");
    ui.playOneShot(clip("blip", 0.3));
    run(0.29);
    EXPECT_TRUE(ui.isPlaying());
    run(0.02);
    EXPECT_FALSE(ui.isPlaying());
}

TEST_F(SilentPlayback, MusicLoopsAndReportsItsPositionWithinTheClip) {
    AudioChannel& music = audio.createChannel("bgm");
    auto loop = clip("loop", 0.5);
    music.playLooping(loop, 0.0);

    EXPECT_EQ(music.clip(), loop);
    EXPECT_TRUE(music.loop());
    // Four full loops take 2.0 s, so the position wraps to 2.2 - 4 * 0.5 = 0.2.
    run(2.2);  // more than four lengths
    EXPECT_TRUE(music.isClipPlaying());
    EXPECT_NEAR(music.time(), 0.2, 1e-6);

    // A main clip that does not loop ends after one length.
    AudioChannel& once = audio.createChannel("once");
    once.setClip(clip("once", 0.5));
    once.play();
    run(0.4);
    EXPECT_TRUE(once.isClipPlaying());
    EXPECT_NEAR(once.time(), 0.4, 1e-6);
    // The total of 0.51 s passes the 0.5 s length; the position then goes back to exactly 0.
    run(0.11);
    EXPECT_FALSE(once.isClipPlaying());
    EXPECT_EQ(once.time(), 0.0);
    EXPECT_EQ(once.clip()->name(), "once");  // the clip stays assigned
}

TEST_F(SilentPlayback, FadeInRampsTheVolumeFromSilenceToTheChannelVolume) {
    AudioChannel& music = audio.createChannel("bgm");
    music.setVolume(0.8f);
    auto loop = clip("loop", 0.5);
    music.playLooping(loop, 1.0);

    // The ramp already applies before the first update, so no full-volume burst is heard at the
    // start.
    EXPECT_FLOAT_EQ(music.outputVolume(), 0.0f);
    EXPECT_EQ(backend().volumesOf(*loop), std::vector<float>{0.0f});
    const double steps[] = {0.25, 0.25, 0.25, 0.25};
    // Output is fade level times channel volume: after 0.25 s of the 1 s ramp it is 0.25 * 0.8 =
    // 0.2.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        audio.update(steps[i]);
        EXPECT_NEAR(music.fadeLevel(), (i + 1) * 0.25f, 1e-6);
        EXPECT_NEAR(music.outputVolume(), expected[i], 1e-6);
        ASSERT_EQ(backend().volumesOf(*loop).size(), 1u);
        EXPECT_NEAR(backend().volumesOf(*loop)[0], expected[i], 1e-6);
    }
    audio.update(0.5);  // stays at full after the ramp
    EXPECT_NEAR(music.outputVolume(), 0.8f, 1e-6);

    // Starting again restarts the ramp from silence and the position from 0.
    music.playLooping(loop, 2.0);
    audio.update(0.5);
    // A quarter of the new 2 s ramp has passed, giving 0.25 * 0.8 = 0.2 again.
    EXPECT_NEAR(music.outputVolume(), 0.2f, 1e-6);
    EXPECT_NEAR(music.time(), 0.0, 1e-6);  // 0.5 s into a 0.5 s loop
    // Restarting replaced the old voice; a second one would make the music sound twice.
    EXPECT_EQ(backend().voiceCount(), 1u);
}

TEST_F(SilentPlayback, StopCutsAtOnceOrAfterAFadeOut) {
    AudioChannel& music = audio.createChannel("bgm");
    auto loop = clip("loop", 0.5);

    music.playLooping(loop);
    music.playOneShot(clip("blip", 0.3));
    // Without a fade time, the main clip and the one-shots are both cut before any update.
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(backend().voiceCount(), 0u);

    music.playLooping(loop);
    music.playOneShot(clip("blip", 0.3));
    music.stop(0.5);
    EXPECT_EQ(music.oneShotCount(), 0u);  // one-shots stop at once
    EXPECT_TRUE(music.isClipPlaying());
    EXPECT_TRUE(music.isFadingOut());
    // Half of the 0.5 s fade-out has passed, so the level is 0.5; the next 0.25 s ends the clip
    // and releases its voice.
    audio.update(0.25);
    EXPECT_NEAR(music.outputVolume(), 0.5f, 1e-6);
    EXPECT_TRUE(music.isClipPlaying());
    audio.update(0.25);
    EXPECT_FALSE(music.isClipPlaying());
    EXPECT_EQ(backend().voiceCount(), 0u);

    // Playing during a fade-out replaces the fading clip.
    music.playLooping(loop);
    music.stop(1.0);
    audio.update(0.5);
    music.playLooping(loop);
    EXPECT_FALSE(music.isFadingOut());
    // Runs well past the 0.5 s that was left of the old fade-out, which would have stopped the new
    // music had it stayed in force.
    run(2.0);
    EXPECT_TRUE(music.isClipPlaying());
    EXPECT_NEAR(music.outputVolume(), 1.0f, 1e-6);

    // Stopping a silent channel is harmless.
    AudioChannel& idle = audio.createChannel("idle");
    idle.stop(1.0);
    EXPECT_FALSE(idle.isPlaying());
}

TEST_F(SilentPlayback, PauseHoldsThePositionUntilResumed) {
    AudioChannel& music = audio.createChannel("bgm");
    music.setClip(clip("song", 1.0));
    music.play();
    run(0.3);
    music.pause();
    EXPECT_TRUE(music.isPaused());
    // Five seconds is far longer than the 1 s clip, so a position that still moved would have
    // ended it.
    run(5.0);
    EXPECT_TRUE(music.isClipPlaying());
    EXPECT_NEAR(music.time(), 0.3, 1e-6);
    music.resume();
    run(0.6);
    EXPECT_NEAR(music.time(), 0.9, 1e-6);
    // Brings the played time to 0.3 + 0.6 + 0.2 = 1.1 s, past the end; the paused 5 s are not
    // counted.
    run(0.2);
    EXPECT_FALSE(music.isClipPlaying());
}

TEST_F(SilentPlayback, ChannelMuteMasterVolumeAndMasterMuteScaleWhatPlays) {
    AudioChannel& music = audio.createChannel("bgm");
    AudioChannel& ui = audio.createChannel("ui");
    auto loop = clip("loop", 2.0);
    auto blip = clip("blip", 1.0);
    music.setVolume(0.5f);
    music.playLooping(loop);
    ui.playOneShot(blip, 0.5f);

    // Returns the volume of the earliest voice of each clip, music first. at() throws if a clip
    // has no voice, so a stopped clip cannot pass for a muted one.
    auto volumes = [&] {
        return std::pair{backend().volumesOf(*loop).at(0), backend().volumesOf(*blip).at(0)};
    };
    // Both are 0.5 for different reasons: the music from its channel volume, the blip from its
    // one-shot scale. Exact comparison works because these products are powers of two.
    EXPECT_EQ(volumes(), std::pair(0.5f, 0.5f));

    music.setMute(true);
    EXPECT_EQ(volumes(), std::pair(0.0f, 0.5f));
    EXPECT_TRUE(music.isClipPlaying());  // muted, not stopped
    music.setMute(false);

    audio.setMasterVolume(0.5f);
    EXPECT_EQ(volumes(), std::pair(0.25f, 0.25f));
    audio.setMuted(true);
    EXPECT_EQ(volumes(), std::pair(0.0f, 0.0f));
    ui.playOneShot(blip, 1.0f);  // started while muted: silent too
    EXPECT_EQ(backend().volumesOf(*blip), (std::vector<float>{0.0f, 0.0f}));
    audio.setMuted(false);
    // In start order: the earlier blip (half scale) first, then the new one.
    EXPECT_EQ(backend().volumesOf(*blip), (std::vector<float>{0.25f, 0.5f}));
    EXPECT_FLOAT_EQ(music.outputVolume(), 0.25f);

    // Time runs on while muted.
    run(1.0);
    EXPECT_FALSE(ui.isPlaying());
}

TEST_F(SilentPlayback, ChannelsAreIndependent) {
    AudioChannel& ui = audio.createChannel("ui");
    AudioChannel& game = audio.createChannel("game");
    AudioChannel& bgm = audio.createChannel("bgm");
    AudioChannel& bgm2 = audio.createChannel("bgm2");
    auto song = clip("song", 1.0);
    auto layer = clip("layer", 0.7);
    bgm.playLooping(song);
    bgm2.playLooping(layer);
    game.playOneShot(clip("voice", 2.0));
    ui.playOneShot(clip("click", 0.1));

    bgm2.stop();
    game.stop();
    EXPECT_TRUE(bgm.isClipPlaying());
    EXPECT_FALSE(bgm2.isPlaying());
    EXPECT_FALSE(game.isPlaying());
    EXPECT_TRUE(ui.isPlaying());

    ui.setMute(true);
    EXPECT_FLOAT_EQ(bgm.outputVolume(), 1.0f);
    bgm.pause();
    EXPECT_FALSE(ui.isPaused());
    // The click lasts 0.1 s and ends on time although its channel is muted, while the paused music
    // stays assigned and counts as playing.
    run(0.2);
    EXPECT_FALSE(ui.isPlaying());
    EXPECT_TRUE(bgm.isClipPlaying());

    EXPECT_EQ(audio.findChannel("bgm"), &bgm);
    EXPECT_EQ(audio.findChannel("none"), nullptr);
    audio.destroyChannel(bgm);
    EXPECT_EQ(audio.findChannel("bgm"), nullptr);
    // Four channels were created and one destroyed.
    EXPECT_EQ(audio.channels().size(), 3u);
    EXPECT_EQ(backend().voiceCount(), 0u);  // the destroyed channel's music stopped
}

TEST_F(SilentPlayback, PausingTheSystemHoldsEverythingAndKeepsChannelPauses) {
    AudioChannel& bgm = audio.createChannel("bgm");
    AudioChannel& ui = audio.createChannel("ui");
    AudioChannel& layer = audio.createChannel("layer");
    bgm.setClip(clip("song", 1.0));
    bgm.play();
    layer.setClip(clip("layer", 1.0));
    layer.play();
    ui.playOneShot(clip("blip", 0.5));
    run(0.2);
    layer.pause();

    audio.setPaused(true);
    // Accepted and counted while the system is paused, but its time does not start.
    ui.playOneShot(clip("late", 0.1));  // waits for the resume
    run(3.0);
    EXPECT_TRUE(audio.isPaused());
    EXPECT_NEAR(bgm.time(), 0.2, 1e-6);
    ASSERT_EQ(ui.oneShotCount(), 2u);
    EXPECT_NEAR(ui.oneShots()[0].elapsed, 0.2, 1e-6);

    audio.setPaused(false);
    EXPECT_TRUE(layer.isPaused());  // its own pause survives the system's
    // The blip reaches 0.2 + 0.31 = 0.51 s of 0.5 s and the late clip 0.31 s of 0.1 s, so both
    // end. The song moves to 0.51 s, and the layer stays at 0.2 s under its own pause.
    run(0.31);
    EXPECT_NEAR(bgm.time(), 0.51, 1e-6);
    EXPECT_NEAR(layer.time(), 0.2, 1e-6);
    EXPECT_EQ(ui.oneShotCount(), 0u);  // both one-shots ran out after the resume
}
