// The banner half of GroMoreAdvertisementManager: sessions, at most two
// loads per session, a delayed retry for codes 601-612, and refusal for the
// level or the run after errors a retry cannot fix.
#include <cmath>
#include <cstdio>
#include <exception>
#include <regex>

#include "ads/GroMoreAdvertisementManager.h"
#include "ads/GroMoreListeners.h"
#include "ads/GroMoreLog.h"
#include "engine/ui/UIScreen.h"

using namespace gromore_log;

namespace {
// One interval in two units: the slot takes seconds, the loaded ad takes milliseconds. Change both
// together.
constexpr int BannerSlideIntervalSeconds = 30;
constexpr int BannerSlideIntervalMilliseconds = 30000;

std::string F(double value, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}
}  // namespace

GroMoreAdvertisementManager::BannerGeometry GroMoreAdvertisementManager::ComputeBannerGeometry(float screenWidthPx,
                                                                                               float dpi) {
    // A dpi of 0 or less counts as 160, where one dp is one pixel. For 1080 px at 480 dpi the
    // width is 1080 / 480 * 160 = 360 dp and the height 360 * 170 / 1080, about 56.7 dp.
    const float usedDpi = dpi <= 0 ? 160.0f : dpi;
    BannerGeometry g;
    g.widthDp = screenWidthPx / usedDpi * 160.0f;
    g.heightDp = g.widthDp * BannerAspectHeight / BannerAspectWidth;
    g.widthPx = std::max(1, static_cast<int>(screenWidthPx));
    // Taken from the pixel width, not from the dp height, so dpi plays no part: 1080 px gives 170.
    // A width of 1134 px gives 178.5, rounded to 178, and 1242 px gives 195.5, rounded to 196.
    const double heightPx = static_cast<double>(screenWidthPx) * BannerAspectHeight / BannerAspectWidth;
    g.heightPx = std::max(1, static_cast<int>(std::nearbyint(heightPx)));  // halves to even (default rounding mode)
    return g;
}

float GroMoreAdvertisementManager::BannerTopY(float screenHeightPx, int bannerHeightPx, float bottomInset) {
    const float inset = std::max(0.0f, bottomInset);
    // A 2400 px screen with a 170 px banner and an inset of 48 gives 2182. A negative inset counts
    // as 0, and a banner taller than the room left starts at the top edge.
    return std::max(0.0f, screenHeightPx - static_cast<float>(bannerHeightPx) - inset);
}

// Two forms count: code 20001 with "reason: 112" in the message, or, whatever the outer code, one
// brace block holding both "error_code": 20001 and that reason. The \b keeps 1123 from matching as
// 112.
bool GroMoreAdvertisementManager::IsBannerFrequencyLimited(int code, const std::string& message) {
    if (message.empty()) return false;
    static const std::regex reason(R"(reason:\s*112\b)");
    if (code == 20001 && std::regex_search(message, reason)) return true;
    // Matches blocks with no braces inside, that is the innermost ones, so an error code and a
    // reason from two different blocks are not taken as a pair.
    static const std::regex block(R"(\{[^{}]*\})");
    static const std::regex errorCode(R"("error_code"\s*:\s*20001\b)");
    for (std::sregex_iterator it(message.begin(), message.end(), block), end; it != end; ++it) {
        const std::string text = it->str();
        if (std::regex_search(text, errorCode) && std::regex_search(text, reason)) return true;
    }
    return false;
}

void GroMoreAdvertisementManager::ShowBannerAd(const ParamArray&) {
    if (activeBannerCodeId.empty()) {
        Info("banner_disabled_for_build appId=" + activeAppId);
        return;
    }
    if (bannerDisabledForRun || bannerBlockedForLevel) {
        Info(std::string("banner_request_blocked scope=") + (bannerDisabledForRun ? "run" : "level"));
        return;
    }
    // A repeated call within a session keeps its number and its attempt count, so asking again
    // does not buy more loads.
    if (!bannerRequested) {
        bannerRequested = true;
        bannerSdkShowCount = 0;
        bannerLoadAttempts = 0;
        ++bannerSessionId;
        Info("banner_session_begin session=" + N(bannerSessionId) + " maxDirectLoads=" +
             N(MaxBannerLoadAttemptsPerSession) + " autoRetry=" + B(BannerAutoRetryEnabled));
    }
    Info("banner_requested ready=" + B(sdkReady) + " showing=" + B(isShowingBanner) + " session=" + N(bannerSessionId));
    // Before the SDK is ready the request is just remembered in bannerRequested; StartFirstLoads
    // picks it up.
    if (sdkReady && !isShowingBanner && !bannerAd) LoadBannerAd();
}

void GroMoreAdvertisementManager::HideBannerAd() {
    Info("banner_session_end reason=hide session=" + N(bannerSessionId) + " directLoads=" + N(bannerLoadAttempts) +
         " sdkShows=" + N(bannerSdkShowCount));
    activeBannerLoadRequestId = 0;
    bannerSdkShowCount = 0;
    bannerLoading = false;
    bannerRequested = false;
    isShowingBanner = false;
    bannerLoadAttempts = 0;
    // A new number makes callbacks of the old session stale, including a load still under way,
    // whose ad is disposed on arrival. The next ShowBannerAd raises it once more: shown as 1,
    // hidden to 2, shown again as 3.
    ++bannerSessionId;
    stopRoutine(bannerReloadCoroutine);
    bannerReloadCoroutine = {};
    DisposeBanner();
}

void GroMoreAdvertisementManager::DisposeBanner() {
    if (bannerAd) bannerAd->dispose();
    bannerAd.reset();
}

void GroMoreAdvertisementManager::LoadBannerAd() {
    // These guards let callers ask freely: a call while a load runs, a retry waits or an ad is
    // held does nothing. The attempt limit counts retries too.
    if (activeBannerCodeId.empty() || bannerDisabledForRun || bannerBlockedForLevel || !sdkReady || !bannerRequested ||
        bannerLoading || bannerReloadCoroutine.isRunning() || bannerAd || isShowingBanner ||
        bannerLoadAttempts >= MaxBannerLoadAttemptsPerSession)
        return;
    ++bannerLoadAttempts;
    const int loadRequestId = ++bannerLoadRequestSequence;
    // Number and loading flag are set before the SDK is called, so a listener that answers inside
    // that call, or an exception from it, still matches the current request.
    activeBannerLoadRequestId = loadRequestId;
    bannerLoading = true;
    const int sessionId = bannerSessionId;

    const BannerGeometry g = ComputeBannerGeometry(engine::UIScreen::width(), engine::UIScreen::dpi());
    bannerRequestWidthPx = g.widthPx;
    bannerRequestHeightPx = g.heightPx;
    Info("banner_load codeId=" + activeBannerCodeId + " widthDp=" + F(g.widthDp, 1) + " heightDp=" + F(g.heightDp, 1) +
         " sessionDirect=" + N(bannerLoadAttempts) + "/" + N(MaxBannerLoadAttemptsPerSession) + " session=" +
         N(sessionId) + " directRequest=" + N(loadRequestId));
    try {
        engine::adsdk::AdSlot slot;
        slot.codeId = activeBannerCodeId;
        slot.slideIntervalTime = BannerSlideIntervalSeconds;
        slot.expressWidthDp = g.widthDp;
        slot.expressHeightDp = g.heightDp;
        if (activeUseMediation) {
            engine::adsdk::MediationSlot mediation;
            mediation.bidNotify = true;
            mediation.allowShowCloseButton = true;
            mediation.muted = true;
            mediation.extras = {{"show_adn_load_error_detail", "1"}};
            slot.mediation = mediation;
        }
        std::unique_ptr<engine::adsdk::AdLoader> loader = Sdk().createLoader();
        loader->loadExpressBanner(slot, std::make_shared<GroMoreBannerLoadListener>(this, sessionId, loadRequestId),
                                  true);
    } catch (const std::exception& e) {
        OnBannerLoadError(-1, e.what(), sessionId, loadRequestId);
    }
}

void GroMoreAdvertisementManager::OnBannerLoaded(std::shared_ptr<engine::adsdk::ExpressBannerAd> ad, int sessionId,
                                                 int loadRequestId) {
    // A stale ad is disposed here because no field takes it over. bannerRequested is tested as
    // well, since OnBannerClosed ends a session without changing its number.
    if (sessionId != bannerSessionId || loadRequestId != activeBannerLoadRequestId || !bannerRequested) {
        if (ad) ad->dispose();
        Info("banner_load_stale session=" + N(sessionId) + " request=" + N(loadRequestId));
        return;
    }
    activeBannerLoadRequestId = 0;
    bannerLoading = false;
    if (!ad) {
        // Passes 0 because the request number was cleared above; the old number would be dropped
        // as stale. Code -1 is not retryable, so this blocks banners for the level.
        OnBannerLoadError(-1, "Banner callback returned an empty ad", sessionId, 0);
        return;
    }
    DisposeBanner();
    bannerAd = ad;
    try {
        const engine::Rect safe = engine::UIScreen::safeArea();
        // safe.y serves as the bottom inset, while the resulting y is counted from the top.
        const float y = BannerTopY(engine::UIScreen::height(), bannerRequestHeightPx, safe.y);
        ad->setSlideIntervalTime(BannerSlideIntervalMilliseconds);
        // The listeners go in before showAt, so that an event raised while showing reaches this
        // manager.
        ad->setInteractionListener(std::make_shared<GroMoreBannerInteractionListener>(this, sessionId));
        ad->setDislikeListener(std::make_shared<GroMoreBannerDislikeListener>(this, sessionId));
        Info("banner_show x=0 y=" + F(y, 0));
        ad->showAt(0, y, static_cast<float>(bannerRequestWidthPx), static_cast<float>(bannerRequestHeightPx));
    } catch (const std::exception& e) {
        OnBannerLoadError(-1, e.what(), sessionId, 0);
    }
}

void GroMoreAdvertisementManager::OnBannerLoadError(int code, const std::string& message, int sessionId,
                                                    int loadRequestId) {
    if (sessionId != bannerSessionId) return;
    // 0 means the load was already answered and the session check is enough. Otherwise the number
    // must be the current one, so a second report for the same load is ignored.
    if (loadRequestId != 0) {
        if (loadRequestId != activeBannerLoadRequestId) return;
        activeBannerLoadRequestId = 0;
    }
    bannerLoading = false;
    isShowingBanner = false;
    DisposeBanner();
    Error("banner_load_error code=" + N(code) + " message=" + message);
    // Tested before the retry range, because the limit may be named in the message under another
    // code, and a retry would only be one more request.
    if (IsBannerFrequencyLimited(code, message)) {
        bannerDisabledForRun = true;
        Info("banner_reload_suppressed code=" + N(code) + " reason=frequency_limited scope=run session=" + N(sessionId) +
             " directLoads=" + N(bannerLoadAttempts));
    } else if (IsRetryableBannerError(code)) {
        // With a limit of 2, a first error 605 schedules a second load after 10 s; if that fails
        // with 605 too, the session gets no more direct loads.
        if (bannerLoadAttempts < MaxBannerLoadAttemptsPerSession) {
            ScheduleBannerReload(sessionId);
            return;
        }
        Info("banner_reload_suppressed code=" + N(code) + " reason=attempt_limit session=" + N(sessionId) +
             " directLoads=" + N(bannerLoadAttempts));
    } else {
        bannerBlockedForLevel = true;
        Info("banner_reload_suppressed code=" + N(code) + " reason=non_retryable_error scope=level session=" +
             N(sessionId) + " directLoads=" + N(bannerLoadAttempts));
    }
}

void GroMoreAdvertisementManager::ScheduleBannerReload(int sessionId) {
    if (!bannerRequested || !sdkReady || sessionId != bannerSessionId ||
        bannerLoadAttempts >= MaxBannerLoadAttemptsPerSession || bannerReloadCoroutine.isRunning())
        return;
    bannerReloadCoroutine = startRoutine(ReloadBannerAfterDelay(sessionId));
}

engine::Routine GroMoreAdvertisementManager::ReloadBannerAfterDelay(int sessionId) {
    co_await engine::waitSeconds(BannerReloadDelaySeconds);  // game time
    // Cleared before the load, since LoadBannerAd refuses while this handle counts as running.
    bannerReloadCoroutine = {};
    if (sessionId == bannerSessionId) LoadBannerAd();
}

void GroMoreAdvertisementManager::OnBannerShown(int sessionId) {
    if (sessionId != bannerSessionId || !bannerRequested) return;
    // Counts show events, not loads, so one load may raise it several times.
    ++bannerSdkShowCount;
    isShowingBanner = true;
    Info("banner_shown session=" + N(sessionId) + " sdkShow=" + N(bannerSdkShowCount) + " directLoads=" +
         N(bannerLoadAttempts));
}

void GroMoreAdvertisementManager::OnBannerClosed(const std::string& reason, int sessionId) {
    if (sessionId != bannerSessionId) return;
    Info("banner_session_end reason=" + reason + " session=" + N(sessionId) + " directLoads=" + N(bannerLoadAttempts) +
         " sdkShows=" + N(bannerSdkShowCount));
    // The session number stays, but with bannerRequested false and the request number 0, late load
    // results are turned away, and the next ShowBannerAd opens a new session with fresh counts.
    bannerRequested = false;
    isShowingBanner = false;
    activeBannerLoadRequestId = 0;
    DisposeBanner();
    stopRoutine(bannerReloadCoroutine);
    bannerReloadCoroutine = {};
}

void GroMoreAdvertisementManager::OnBannerLevelEnded() {
    if (!bannerBlockedForLevel) return;
    // Lifts the level block alone; bannerDisabledForRun stays as it is, so a frequency limit
    // outlasts the level.
    bannerBlockedForLevel = false;
    Info("banner_level_block_cleared disabledForRun=" + B(bannerDisabledForRun));
}
