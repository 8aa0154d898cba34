/*
 * Plays the life of one banner as timed events on the SDK's timeline. showAt() puts up the strip
 * and queues the render report, which either takes the strip down or starts the rotating show
 * reports; a timed close or a tap can then end it. gone_ marks the strip as taken down and stops
 * the rotation, while disposed_ also silences pending events. The banner must be owned by a
 * shared_ptr, because its events find it through weak_from_this().
 */
#include "engine/adsdk/SimulatedBanner.h"

#include <stdexcept>

#include "engine/adsdk/SimulatedAdOverlay.h"
#include "engine/adsdk/SimulatedAdSettings.h"

namespace engine::adsdk {

namespace {
constexpr double RenderDelay = 0.1;
}

SimulatedBanner::SimulatedBanner(std::weak_ptr<SimTimeline> timeline, AdSlot slot)
    : timeline_(std::move(timeline)), slot_(std::move(slot)) {}

SimulatedBanner::~SimulatedBanner() { SimulatedAdOverlay::remove(strip_); }

// The queued event holds the banner weakly, so waiting does not keep it alive, and is dropped once
// the banner is disposed. While it runs, self keeps the banner alive even if a listener lets go of
// it.
template <class F>
void SimulatedBanner::later(double seconds, F event) {
    auto timeline = timeline_.lock();
    if (!timeline) return;
    std::weak_ptr<SimulatedBanner> weak = weak_from_this();
    timeline->after(seconds, [weak, event] {
        if (auto self = weak.lock(); self && !self->disposed_) event(*self);
    });
}

void SimulatedBanner::setInteractionListener(std::shared_ptr<BannerInteractionListener> listener) {
    listener_ = std::move(listener);
}

void SimulatedBanner::setDislikeListener(std::shared_ptr<DislikeListener> listener) { dislike_ = std::move(listener); }

void SimulatedBanner::showAt(float x, float y, float width, float height) {
    if (disposed_) throw std::runtime_error("simulated banner was released");
    if (shown_) throw std::runtime_error("simulated banner is already shown");
    shown_ = true;
    placement_ = {x, y, width, height};
    const SimulatedAdSettings settings = SimulatedAdSettings::read();
    std::weak_ptr<SimulatedBanner> weak = weak_from_this();
    strip_ = SimulatedAdOverlay::showBanner(x, y, width, height, [weak] {
        if (auto self = weak.lock()) self->tapClose();
    });
    if (settings.bannerRender != "ok") {
        // Stays -1 when the setting does not begin with a number, such as "fail".
        int code = -1;
        try {
            code = std::stoi(settings.bannerRender);
        } catch (const std::exception&) {
        }
        later(RenderDelay, [code](SimulatedBanner& b) {
            b.goAway();
            if (auto l = b.listener_) l->onRenderFail(code, "simulated render failure");
        });
        return;
    }
    later(RenderDelay, [width, height](SimulatedBanner& b) {
        if (auto l = b.listener_) l->onRenderSuccess(width, height);
        b.rotate();
    });
    using Close = SimulatedAdSettings::BannerClose;
    // Counted from the render report: with closeAfter at 5 it fires 5.1 s after showAt().
    if (settings.bannerClose != Close::None)
        later(RenderDelay + settings.bannerCloseAfter, [how = settings.bannerClose](SimulatedBanner& b) {
            if (b.gone_) return;
            if (how == Close::Dislike) {
                b.tapClose();
                return;
            }
            b.goAway();
            if (auto l = b.listener_) {
                if (how == Close::Close)
                    l->onAdClose();
                else
                    l->onAdRemoved();
            }
        });
}

// A show report now and for every creative after it.
void SimulatedBanner::rotate() {
    if (gone_) return;
    if (auto l = listener_) l->onAdShow();
    // The interval is read again at each turn, so 30000 gives a report every 30 s until it is
    // changed; 0 or less ends the rotation.
    if (slideIntervalMs_ > 0) later(slideIntervalMs_ / 1000.0, [](SimulatedBanner& b) { b.rotate(); });
}

void SimulatedBanner::tapClose() {
    if (disposed_ || gone_) return;
    if (auto d = dislike_) d->onShow();
    // onShow() may have disposed the banner, and then no selection is reported.
    if (disposed_) return;
    goAway();
    if (auto d = dislike_) d->onSelected(0, "不感兴趣", false);
}

void SimulatedBanner::goAway() {
    gone_ = true;
    SimulatedAdOverlay::remove(strip_);
}

void SimulatedBanner::dispose() {
    if (disposed_) return;
    disposed_ = true;
    goAway();
    listener_.reset();
    dislike_.reset();
}

}  // namespace engine::adsdk
