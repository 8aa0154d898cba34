#pragma once
// How the simulated ad SDK behaves, read from the settings "ads.sim.*" at the
// moment of each operation (so a test may change them between steps). A bad
// value is logged as an error and its default used.
//
//   ads.sim.start               success | fail | not-ready   (success)
//   ads.sim.start.delay         seconds until the start callback (0.5)
//   ads.sim.start.message       the callback's message ("" / "simulated start failure")
//   ads.sim.version             version string ("6.9.1.0-sim")
//   ads.sim.reward.load         ok | error | empty           (ok)
//   ads.sim.reward.loadDelay    seconds (1)
//   ads.sim.reward.errorCode    load error code (20001)
//   ads.sim.reward.errorMessage load error message ("simulated no fill")
//   ads.sim.reward.cache        after | with-ad | before | never  (after): the
//                               cache report after the load answer (without /
//                               with the video), before it, or none
//   ads.sim.reward.cacheDelay   seconds between the two reports (0.5)
//   ads.sim.reward.show         ok | error | silent (ok): show raises, or
//                               nothing is ever reported
//   ads.sim.reward.play         player | complete | skip | close | error | hang
//                               (player: the person watching uses the overlay's
//                               buttons; the others act by themselves)
//   ads.sim.reward.duration     seconds of video (15)
//   ads.sim.reward.skipAfter    seconds until skipping is offered (5)
//   ads.sim.reward.valid        true | false: the reward report (true)
//   ads.sim.reward.arrival      before-close | after-close | never (before-close)
//   ads.sim.reward.closeReports 1 | 2 close reports per close (1)
//   ads.sim.banner.load         comma list of "ok" or error codes, one per
//                               load in order, the last repeating ("ok")
//   ads.sim.banner.errorMessage load error message ("simulated banner error")
//   ads.sim.banner.loadDelay    seconds (0.5)
//   ads.sim.banner.render       ok or a render error code (ok)
//   ads.sim.banner.close        none | close | removed | dislike (none): how
//                               the banner goes by itself after closeAfter
//   ads.sim.banner.closeAfter   seconds after it is shown (5)
#include <string>
#include <vector>

namespace engine::adsdk {

struct SimulatedAdSettings {
    enum class Start { Success, Fail, NotReady };
    enum class RewardLoad { Ok, Error, Empty };
    enum class Cache { After, WithAd, Before, Never };
    enum class Show { Ok, Error, Silent };
    enum class Play { Player, Complete, Skip, Close, Error, Hang };
    enum class Arrival { BeforeClose, AfterClose, Never };
    enum class BannerClose { None, Close, Removed, Dislike };

    Start start = Start::Success;
    double startDelay = 0.5;
    std::string startMessage;
    std::string version = "6.9.1.0-sim";

    RewardLoad rewardLoad = RewardLoad::Ok;
    double rewardLoadDelay = 1;
    int rewardErrorCode = 20001;
    std::string rewardErrorMessage = "simulated no fill";
    Cache cache = Cache::After;
    double cacheDelay = 0.5;
    Show show = Show::Ok;
    Play play = Play::Player;
    double duration = 15;
    double skipAfter = 5;
    bool rewardValid = true;
    Arrival arrival = Arrival::BeforeClose;
    int closeReports = 1;

    std::vector<std::string> bannerLoads{"ok"};
    std::string bannerErrorMessage = "simulated banner error";
    double bannerLoadDelay = 0.5;
    std::string bannerRender = "ok";
    BannerClose bannerClose = BannerClose::None;
    double bannerCloseAfter = 5;

    static SimulatedAdSettings read();
};

}  // namespace engine::adsdk
