// The real program, headless, with ads.manager=mediation against a profile
// server on loopback: start-up runs to a ready SDK and a cached video with
// the exact log lines.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"
#include "support/TempFolder.h"
#include "support/https/LoopbackHttpServer.h"
#include "support/https/TestCertificates.h"

namespace {

// Runs the built game as a child process under a script of taps, waits and expectations, and
// judges it by its exit code, its printed output and, in one test, a screenshot. Each test makes
// certificates and a loopback profile server in its own process and passes the server's address to
// the game as a setting. runGame returns after the game has ended, so the server's reply must be
// set before the call, and the server and the temporary folder must outlive it. The output is
// searched afterwards for the manager's log lines.
struct GameRun {
    int exitCode;
    std::string output;
};

// Paths and settings go to the shell in single quotes, so JSON with double quotes passes
// unchanged, but a value must not itself contain a single quote. Data, screenshots, script and
// output go under the given folder, which keeps runs apart.
GameRun runGame(const TempFolder& folder, const std::string& script, const std::vector<std::string>& settings) {
    const std::string scriptFile = folder.file("run.script");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the game opens it.
    std::ofstream(scriptFile) << script;
    std::string command = std::string(VELMORA_BINARY_DIR) + "/velmora --headless --data-dir '" + folder.file("data") +
                          "' --screenshots '" + folder.file("shots") + "' --script '" + scriptFile + "'";
    for (const auto& s : settings) command += " --set '" + s + "'";
    // The order matters: stdout goes to the file first, then stderr joins it. The other way round,
    // stderr would keep the old stdout and be missing from the file.
    command += " > '" + folder.file("out.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream out;
    out << std::ifstream(folder.file("out.txt")).rdbuf();
    // A status that is not a normal exit becomes -1, as does a failed std::system call, so
    // comparing with 0 fails in those cases too.
    return GameRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, out.str()};
}

TEST(GroMoreHeadless, MediationStartsAgainstTheProfileServerAndPreloads) {
    TempFolder folder{"velmora_ads_e2e"};
    TestCertificates certs = TestCertificates::make(folder.path().string());
    LoopbackHttpServer server(certs);
    // Mode 0 selects app 5198204 without mediation, which the expected lines below spell out,
    // together with the reward slot 102917450.
    server.setReply({200, R"({"ok":true,"mode":0})"});
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    const GameRun run = runGame(folder,
                            "set-time 2026-12-18T09:00:00+08:00\n"
                            "wait-for LobbyCanvas/SafeArea/StartBtn 30\n"
                            "wait 3\n"
                            "expect-log CSJ_INTEGRATION init_result success=True ready=True message=\n"
                            "expect-log CSJ_INTEGRATION reward_cached source=without_ad ready=True request=1\n"
                            "quit\n",
                            {"ads.manager=mediation", "ads.profile.host=" + host, "http.caFile=" + certs.caFile});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = {
             "AdvertisementUtils AddManager GroMoreAdvertisementManager",
             "CSJ_INTEGRATION ad_profile_request_begin url=https://" + host + "/api/ad-profile timeout=5",
             std::string("CSJ_INTEGRATION ad_profile_selected mode=0 source=remote appId=5198204 mediation=False"),
             std::string("CSJ_INTEGRATION init_begin appId=5198204 mediation=False canUseOaid= limitPersonalAds= "
                         "programmaticRecommend="),
             std::string("CSJ_INTEGRATION sdk_version=6.9.1.0-sim"),
             std::string("CSJ_INTEGRATION reward_load codeId=102917450 name=游戏奖励 amount=1 request=1"),
    };
    // The added newline pins the end of the line, so request=1 does not match request=10. The
    // start is left open because the output puts a level prefix such as [info] before the text.
    // The order of the lines is not checked.
    for (const std::string& line : lines)
        EXPECT_NE(run.output.find(line + "\n"), std::string::npos) << line << "\n" << run.output;
    // Start-up asks for the profile exactly once. This is an ASSERT because the next line indexes
    // the first request.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].target, "/api/ad-profile");
}

// The client is not given the test CA, so the TLS handshake fails and no HTTP request reaches the
// server. The manager must then fall back to a profile of its own and still bring the SDK up.
TEST(GroMoreHeadless, AnUntrustedProfileServerCountsAsNoNetwork) {
    TempFolder folder{"velmora_ads_e2e"};
    TestCertificates certs = TestCertificates::make(folder.path().string());
    LoopbackHttpServer server(certs);
    // The reply offers mode 0 while the script expects mode 1, so a passing run shows that the
    // mode came from the fallback and not from this server.
    server.setReply({200, R"({"ok":true,"mode":0})"});
    const GameRun run = runGame(folder,
                            "wait-for LobbyCanvas/SafeArea/StartBtn 30\n"
                            "wait 3\n"
                            "expect-log CSJ_INTEGRATION ad_profile_request_failed error=\n"
                            "expect-log CSJ_INTEGRATION ad_profile_resolved mode=1 source=fallback\n"
                            "expect-log CSJ_INTEGRATION init_result success=True ready=True\n"
                            "quit\n",
                            {"ads.manager=mediation", "ads.profile.host=127.0.0.1:" + std::to_string(server.port()),
                             "http.caFile="});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace

namespace {

// The lobby's two advert buttons, as a player uses them: Strength watched to
// the end and closed (granted), then IQ skipped and closed (the failure toast).
TEST(GroMoreHeadless, LobbyAdvertButtonsRunThroughTheSimulatedVideo) {
    TempFolder folder{"velmora_ads_e2e"};
    TestCertificates certs = TestCertificates::make(folder.path().string());
    LoopbackHttpServer server(certs);
    server.setReply({200, R"({"ok":true,"mode":1})"});
    const std::string confirm = "MasterCanvas/Notification/ConfirmNotification/Panel/Confirm";
    const std::string video = "SimulatedAdOverlay/RewardVideo";
    // The script has 28 steps counted from one, and a check below looks for "step 28: quit", so
    // adding or removing a step means changing that number. Request numbers in load lines and in
    // callback lines are separate counts: the first reward's callback is request=1, while the
    // preload after it is request=5.
    const GameRun run = runGame(
        folder,
        "set-time 2026-12-18T09:00:00+08:00\n"
        "wait-for LobbyCanvas/SafeArea/StartBtn 30\n"
        "wait 3\n"
        "expect-log CSJ_INTEGRATION reward_cached source=without_ad ready=True request=1\n"
        "tap **/StrengthPlayBtn\n"
        "tap " + confirm + "\n"
        "expect-log CSJ_INTEGRATION reward_cached_descriptor_mismatch cachedName=游戏奖励 cachedAmount=1 requestedName=体力 requestedAmount=20\n"
        "expect-active MasterCanvas/Notification/WaitAdvertisementNotification\n"
        "wait-for " + video + " 5\n"
        "expect-inactive MasterCanvas/Notification/WaitAdvertisementNotification\n"
        "wait-for " + video + "/Close 20\n"
        "tap " + video + "/Close\n"
        "wait 1\n"
        "expect-log CSJ_INTEGRATION reward_closed_result result=Success granted=True skipped=False completed=True request=1\n"
        "expect-log CSJ_INTEGRATION reward_callback result=Success name=体力 amount=20 request=1\n"
        "expect-log CSJ_INTEGRATION reward_load codeId=103482716 name=体力 amount=20 request=5\n"
        "expect-text MasterCanvas/Notification/RewardNotification/Panel/Grid/Strength/Bg/LoveImage/NumText +20\n"
        "tap MasterCanvas/Notification/RewardNotification/Panel/Confirm\n"
        "tap **/IQPlayBtn\n"
        "tap " + confirm + "\n"
        "wait-for " + video + "/Skip 10\n"
        "tap " + video + "/Skip\n"
        "tap " + video + "/Close\n"
        "wait 1\n"
        "expect-log CSJ_INTEGRATION reward_closed_result result=Skip granted=False skipped=True completed=False request=2\n"
        "expect-log CSJ_INTEGRATION reward_callback result=Skip name=提示点 amount=40 request=2\n"
        "expect-text MasterCanvas/Notification/MessageNotification/Grid/MessageItem/Text 观看广告获取奖励失败\n"
        "quit\n",
        {"ads.manager=mediation", "ads.profile.host=127.0.0.1:" + std::to_string(server.port()),
         "http.caFile=" + certs.caFile});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Every step ran (the program stops at the first failed expectation).
    EXPECT_NE(run.output.find("step 28: quit"), std::string::npos) << run.output;
    // Success and Skip both preload the same reward again.
    EXPECT_EQ(run.output.find("CSJ_INTEGRATION reward_prefetch_skipped_after_failure"), std::string::npos);
    // The text spans two log lines, so the preload must follow the skip callback directly, with
    // nothing logged between them. It stops before the load's request number, which is therefore
    // left open.
    EXPECT_NE(run.output.find("CSJ_INTEGRATION reward_callback result=Skip name=提示点 amount=40 request=2\n"
                              "[info] CSJ_INTEGRATION reward_load codeId=103482716 name=提示点 amount=40"),
              std::string::npos);
}

}  // namespace

namespace {

// Compares the colour channels one by one, with the tolerance included, and ignores alpha. With
// the default of 6, a red of 255 accepts 249 and up, and a green of 246 accepts 240 to 252.
bool near(engine::Color32 c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

// A level's banner: refused for the level after error 40000, the block lifted
// when the player leaves the level through the settings, and the banner of
// the next level shown at the bottom edge of the level's screen.
TEST(GroMoreHeadless, LevelBannerHooksOnTheRealLevelScreens) {
    TempFolder folder{"velmora_ads_e2e"};
    TestCertificates certs = TestCertificates::make(folder.path().string());
    LoopbackHttpServer server(certs);
    server.setReply({200, R"({"ok":true,"mode":1})"});
    const std::string start = "PreGameCanvas/SafeArea/StartBtn";
    // The settings enter level 0 directly and make the first banner load fail with 40000 and the
    // next succeed. The session numbers follow from the hides: hiding session 1 gives 2, the
    // second hide gives 3, and the next level's request opens 4. The strip's top is 1920 - 170 =
    // 1750, counted from the top of the screen.
    const GameRun run = runGame(
        folder,
        "set-time 2026-12-18T09:00:00+08:00\n"
        "wait-for InGameCanvas/SafeArea/ChildPanel 30\n"
        "wait 3\n"
        "expect-log CSJ_INTEGRATION banner_load_error code=40000 message={\"error_code\":40000}\n"
        "expect-log CSJ_INTEGRATION banner_reload_suppressed code=40000 reason=non_retryable_error scope=level session=1 directLoads=1\n"
        "tap **/SettingBtn\n"
        "tap MasterCanvas/Notification/SettingNotification/Panel/Confirm\n"
        "wait-for LobbyCanvas/SafeArea/StartBtn 10\n"
        "expect-log CSJ_INTEGRATION banner_session_end reason=hide session=1 directLoads=1 sdkShows=0\n"
        "expect-log CSJ_INTEGRATION banner_level_block_cleared disabledForRun=False\n"
        // Leaving hides once more as the level screen goes (session 3 ends unopened).
        "expect-log CSJ_INTEGRATION banner_session_end reason=hide session=2 directLoads=0 sdkShows=0\n"
        "tap LobbyCanvas/SafeArea/StartBtn\n"
        "wait-for " + start + " 10\n"
        "wait 1.5\ntap " + start + "\ntap " + start + "\n"
        "wait 1.5\ntap " + start + "\ntap " + start + "\n"
        "wait-for InGameCanvas/SafeArea/ChildPanel 10\n"
        "wait 2\n"
        "expect-log CSJ_INTEGRATION banner_session_begin session=4 maxDirectLoads=2 autoRetry=True\n"
        "expect-log CSJ_INTEGRATION banner_show x=0 y=1750\n"
        "expect-log CSJ_INTEGRATION banner_shown session=4 sdkShow=1 directLoads=1\n"
        "screenshot level-banner\n"
        "quit\n",
        {"ads.manager=mediation", "ads.profile.host=127.0.0.1:" + std::to_string(server.port()),
         "http.caFile=" + certs.caFile, "ads.sim.banner.load=40000,ok", "ads.sim.banner.errorMessage={\"error_code\":40000}",
         "game.enterLevel=0", "game.enterScene=InGame"});
    // An ASSERT, because the screenshot is taken near the end of the script and may not exist if
    // an earlier step failed.
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The picture: the strip across the bottom 170 pixels, the level above it.
    std::ifstream in(folder.file("shots") + "/level-banner.png", std::ios::binary);
    // The extra parentheses round the first iterator are needed: without them this would declare a
    // function named png. A file that could not be opened gives an empty vector, which the next
    // line catches.
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(png.empty());
    const engine::Texture2D shot = engine::PngCodec::decode(png);
    // The size must be right before pixels are read, since the coordinates below are fixed for
    // 1080 x 1920.
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);
    // The picture's y counts from the bottom, unlike the y in the banner_show line. The strip
    // covers rows 0 to 169, so 5 and 165 lie just inside its edges and 175 just above it.
    for (int x : {300, 540, 800}) {
        EXPECT_TRUE(near(shot.getPixel(x, 5), 255, 246, 232)) << x;
        EXPECT_TRUE(near(shot.getPixel(x, 165), 255, 246, 232)) << x;
        EXPECT_FALSE(near(shot.getPixel(x, 175), 255, 246, 232)) << x;
    }
    EXPECT_TRUE(near(shot.getPixel(10, 85), 255, 150, 110));  // the accent
    // Above the strip the level screen is drawn, not the ad overlay.
    int levelPixels = 0;
    // The grid has 34 rows and 22 columns, 748 points in all, so more than 500 means that about
    // two thirds differ from both excluded colours. Black is one of them, so an undrawn black
    // frame fails too.
    for (int y = 200; y < 1900; y += 50)
        for (int x = 20; x < 1080; x += 50)
            if (!near(shot.getPixel(x, y), 22, 26, 46) && !near(shot.getPixel(x, y), 0, 0, 0)) ++levelPixels;
    EXPECT_GT(levelPixels, 500);
    // Writes into the source tree, replacing the existing picture, but just when the variable is
    // exactly 1; an ordinary run leaves the tree unchanged.
    if (const char* write = std::getenv("VELMORA_WRITE_DOCS"); write && std::string(write) == "1")
        std::filesystem::copy_file(folder.file("shots") + "/level-banner.png",
                                   std::string(VELMORA_SOURCE_DIR) + "/docs/ads-level-banner.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
