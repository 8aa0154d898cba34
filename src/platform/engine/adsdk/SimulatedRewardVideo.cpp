/*
 * Plays one rewarded video as a script of timed events. show() takes a settings snapshot, puts up
 * the overlay and queues the countdown, the skip offer, the end and any automatic action; the
 * overlay's buttons call skip() and close() directly. Timers are not cancelled when the video ends
 * early: the state flags decide whether a late one still does anything. Only complete() sets
 * completed_, so a video skipped or closed early earns no reward. The object must be owned by a
 * shared_ptr, since events reach it through weak_from_this().
 */
#include "engine/adsdk/SimulatedRewardVideo.h"

#include <cmath>
#include <stdexcept>

namespace engine::adsdk {

namespace {
constexpr double ShowDelay = 0.3;        // from show() to the show report
constexpr double AutoCloseDelay = 0.5;   // automatic players close this long after the end
constexpr double LateRewardDelay = 0.2;  // "after-close" reward reports
}  // namespace

SimulatedRewardVideo::SimulatedRewardVideo(std::weak_ptr<SimTimeline> timeline, AdSlot slot)
    : timeline_(std::move(timeline)), slot_(std::move(slot)) {}

SimulatedRewardVideo::~SimulatedRewardVideo() { SimulatedAdOverlay::remove(overlay_.root); }

// Queued events hold the video weakly and do nothing after dispose(); with the timeline gone,
// nothing is queued at all.
template <class F>
void SimulatedRewardVideo::later(double seconds, F event) {
    auto timeline = timeline_.lock();
    if (!timeline) return;
    std::weak_ptr<SimulatedRewardVideo> weak = weak_from_this();
    timeline->after(seconds, [weak, event] {
        if (auto self = weak.lock(); self && !self->disposed_) event(*self);
    });
}

void SimulatedRewardVideo::report(const std::function<void(RewardInteractionListener&)>& call) {
    if (disposed_ || !listener_) return;
    // A listener may call dispose() from inside its report, which clears listener_; this copy
    // keeps it alive until the call returns.
    std::shared_ptr<RewardInteractionListener> keep = listener_;
    call(*keep);
}

void SimulatedRewardVideo::setInteractionListener(std::shared_ptr<RewardInteractionListener> listener, bool) {
    listener_ = std::move(listener);
}

void SimulatedRewardVideo::show() {
    if (disposed_) throw std::runtime_error("simulated video was released");
    if (showCalled_) throw std::runtime_error("simulated video was already shown");
    settings_ = SimulatedAdSettings::read();
    if (settings_.show == SimulatedAdSettings::Show::Error) throw std::runtime_error("simulated show failure");
    // Set only after the simulated failure has had its chance to throw, so a failed show() can be
    // tried again, while a silent one counts as shown.
    showCalled_ = true;
    if (settings_.show == SimulatedAdSettings::Show::Silent) return;

    std::weak_ptr<SimulatedRewardVideo> weak = weak_from_this();
    overlay_ = SimulatedAdOverlay::showVideo(
        "激励视频 · " + slot_.rewardName + " ×" + std::to_string(slot_.rewardAmount),
        [weak] {
            if (auto self = weak.lock()) self->skip();
        },
        [weak] {
            if (auto self = weak.lock()) self->close();
        });
    // Rounded up so that a part second still shows: 2.5 s starts at 3, then shows 2 at 1.3 s and 1
    // at 2.3 s. The end at 2.8 s sets 0, and ended_ makes the tick at 3.3 s do nothing.
    const int total = static_cast<int>(std::ceil(settings_.duration));
    SimulatedAdOverlay::setCountdown(overlay_, total);
    later(ShowDelay, [](SimulatedRewardVideo& v) { v.report([](RewardInteractionListener& l) { l.onAdShow(); }); });
    for (int s = 1; s <= total; ++s)
        later(ShowDelay + s, [left = total - s](SimulatedRewardVideo& v) {
            if (!v.ended_) SimulatedAdOverlay::setCountdown(v.overlay_, left);
        });
    if (settings_.skipAfter < settings_.duration)
        later(ShowDelay + settings_.skipAfter, [](SimulatedRewardVideo& v) {
            if (!v.ended_ && v.overlay_.skip) v.overlay_.skip->setActive(true);
        });
    later(ShowDelay + settings_.duration, [](SimulatedRewardVideo& v) {
        if (!v.ended_) v.complete();
    });

    using Play = SimulatedAdSettings::Play;
    switch (settings_.play) {
        // Both leave only the timers above: the video runs to its end and stays open until close()
        // or dispose() is called.
        case Play::Player:
        case Play::Hang: break;
        case Play::Complete:
            // With 15 s of video, the end comes at 15.3 s and this close at 15.8 s.
            later(ShowDelay + settings_.duration + AutoCloseDelay, [](SimulatedRewardVideo& v) { v.close(); });
            break;
        case Play::Skip:
            later(ShowDelay + settings_.skipAfter, [](SimulatedRewardVideo& v) {
                // Does nothing if the video has already ended, but the close below still follows.
                v.skip();
                v.later(AutoCloseDelay, [](SimulatedRewardVideo& w) { w.close(); });
            });
            break;
        case Play::Close:
            later(ShowDelay + settings_.skipAfter, [](SimulatedRewardVideo& v) { v.close(); });
            break;
        case Play::Error:
            later(ShowDelay + 1, [](SimulatedRewardVideo& v) {
                // Keeps a later end timer from completing the failed video.
                v.ended_ = true;
                SimulatedAdOverlay::remove(v.overlay_.root);
                v.report([](RewardInteractionListener& l) { l.onVideoError(); });
            });
            break;
    }
}

void SimulatedRewardVideo::complete() {
    ended_ = true;
    completed_ = true;
    SimulatedAdOverlay::setCountdown(overlay_, 0);
    if (overlay_.skip) overlay_.skip->setActive(false);
    if (overlay_.close) overlay_.close->setActive(true);
    report([](RewardInteractionListener& l) { l.onVideoComplete(); });
    if (settings_.arrival == SimulatedAdSettings::Arrival::BeforeClose) {
        const bool valid = settings_.rewardValid;
        const std::string info = "reward_name=" + slot_.rewardName + " reward_amount=" + std::to_string(slot_.rewardAmount);
        // Dropped if the listener disposed the video during onVideoComplete().
        report([valid, info](RewardInteractionListener& l) { l.onRewardArrived(valid, 0, info); });
    }
}

void SimulatedRewardVideo::skip() {
    if (disposed_ || ended_ || closed_ || !showCalled_) return;
    ended_ = true;
    if (overlay_.skip) overlay_.skip->setActive(false);
    if (overlay_.close) overlay_.close->setActive(true);
    report([](RewardInteractionListener& l) { l.onSkippedVideo(); });
}

void SimulatedRewardVideo::close() {
    if (disposed_ || closed_ || !showCalled_) return;
    // Set before reporting, so a listener that calls close() again from its report causes no
    // further ones.
    closed_ = true;
    ended_ = true;
    SimulatedAdOverlay::remove(overlay_.root);
    for (int i = 0; i < settings_.closeReports; ++i) report([](RewardInteractionListener& l) { l.onAdClose(); });
    if (completed_ && settings_.arrival == SimulatedAdSettings::Arrival::AfterClose) {
        const bool valid = settings_.rewardValid;
        const std::string info = "reward_name=" + slot_.rewardName + " reward_amount=" + std::to_string(slot_.rewardAmount);
        // The reward is lost if the video is disposed or released within this delay.
        later(LateRewardDelay, [valid, info](SimulatedRewardVideo& v) {
            v.report([valid, info](RewardInteractionListener& l) { l.onRewardArrived(valid, 0, info); });
        });
    }
}

void SimulatedRewardVideo::dispose() {
    if (disposed_) return;
    disposed_ = true;
    SimulatedAdOverlay::remove(overlay_.root);
    listener_.reset();
}

}  // namespace engine::adsdk
