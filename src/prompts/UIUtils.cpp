/*
 * Holds the prompt flows and the small tweens behind them. A hint is paid with items in
 * TryShowTipsOnce(); when there are too few, control passes through a confirm dialog to
 * RunRewardAd(), which runs the unlock callback only after a successful ad. The effect helpers
 * show timed effects, and the tween helpers set the starting alpha at once and return a handle
 * through which the caller can stop the tween.
 */
#include "prompts/UIUtils.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "ads/AdvertisementUtils.h"
#include "ads/RewardAdRequest.h"
#include "engine/core/Time.h"
#include "persistence/UserDataManger.h"
#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"
#include "ui/ConfirmNotification.h"
#include "ui/MessageNotification.h"
#include "ui/UIEffectManager.h"
#include "ui/UIUtilsPlugin.h"

namespace {

float uniform(float from, float to) {
    // Seeded once, on first use, and then shared by all calls.
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<float>(from, to)(generator);
}

std::string replaceFirst(std::string text, const std::string& token, const std::string& value) {
    // Replaces only the first occurrence; a text without the token comes back unchanged.
    if (size_t at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

// The member pointer selects which sound of the settings to play. Without a scene manager or its
// settings the call stays silent.
void playUISound(engine::AssetReference SoundGlobalSetting::*which) {
    SceneManager* scenes = SceneManager::Instance.get();
    if (!scenes || !scenes->soundGlobalSetting) return;
    AudioSourceManager::PlayUISound(&((*scenes->soundGlobalSetting).*which), 1.0f);
}

void setAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    c.a = alpha;
    graphic.setColor(c);
}

}  // namespace

std::string UIUtils::GetItemTypeName(ItemType itemType) {
    return itemType == ItemType::Strength ? "体力" : "提示点";
}

void UIUtils::ShowRewardAdFail() { MessageNotification::Show(RewardAdFailText); }

// Returns true only when the hint was paid and unlocked during this call. After false, the
// callback may still run later, once an ad has been watched.
bool UIUtils::TryShowTipsOnce(const CostData& costData, std::function<void()> onHintUnlocked) {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) throw std::runtime_error("UIUtils.TryShowTipsOnce: no UserDataManger");
    const int32_t amount = userData->GetItem(costData.moneyType);
    if (amount < costData.costNum) {
        // The request carries the full cost, not the shortfall: with 2 owned and a cost of 3 it
        // says 3. On the ad path the unlock callback runs without any item being spent here.
        const RewardAdRequest request(GetItemTypeName(costData.moneyType), costData.costNum);
        ShowRewardAdConfirmPolicy(replaceFirst(TipsOnceContent, "{0}", std::to_string(amount)),
                                  std::move(onHintUnlocked), &request);
        return false;
    }
    // Spending can still fail after the amount check, and then the hint stays locked.
    if (!userData->SpendItemForEconomy(costData.moneyType, costData.costNum)) {
        ShowRewardAdFail();
        return false;
    }
    if (onHintUnlocked) onHintUnlocked();
    return true;
}

void UIUtils::RunRewardAd(const RewardAdRequest& rewardRequest, std::function<void()> successAction) {
    IAdvertisementManager* ads = AdvertisementUtils::Get();
    if (!ads) {
        ShowRewardAdFail();
        return;
    }
    ads->ShowRewardAd(
        [successAction = std::move(successAction)](IAdvertisementManager::CallBackType result) {
            // Any result other than Success shows the failure message and drops the callback.
            if (result != IAdvertisementManager::CallBackType::Success) {
                ShowRewardAdFail();
                return;
            }
            if (successAction) successAction();
        },
        IAdvertisementManager::ParamArray{rewardRequest});
}

void UIUtils::ShowRewardAdConfirm(const std::string& content, std::function<void()> successAction) {
    ShowRewardAdConfirm(content, std::move(successAction), nullptr);
}

void UIUtils::ShowRewardAdConfirm(const std::string& content, std::function<void()> successAction,
                                  const RewardAdRequest* rewardRequest) {
    // Copied, because the pointer may refer to a caller's local, as in TryShowTipsOnce(), which is
    // gone by the time the dialog is answered.
    const RewardAdRequest request = rewardRequest ? *rewardRequest : RewardAdRequest::Default;
    ConfirmNotification::Show(content, [request, successAction = std::move(successAction)] {
        RunRewardAd(request, successAction);
    });
}

// The lobby's and the hint prompt's name for the same flow.
void UIUtils::ShowRewardAdConfirmPolicy(const std::string& content, std::function<void()> successAction,
                                        const RewardAdRequest* rewardRequest) {
    ShowRewardAdConfirm(content, std::move(successAction), rewardRequest);
}

engine::Vector3 UIUtils::ToTipsEffectCanvasWorldPos(engine::Vector3 pos) {
    engine::Canvas* canvas = UIEffectManager::GetEffectCanvas();
    // Without an effect canvas the position is returned unconverted; otherwise z becomes 0.
    if (!canvas) return pos;
    const engine::Vector2 world = UIUtilsPlugin::GetScreenPosToCanvasWorldPos(*canvas, {pos.x, pos.y});
    return {world.x, world.y, 0};
}

void UIUtils::ShowTipsEffect(engine::Vector3 startWorldPos, engine::Vector3 endWorldPos) {
    const engine::Vector3 start = ToTipsEffectCanvasWorldPos(startWorldPos);
    const engine::Vector3 end = ToTipsEffectCanvasWorldPos(endWorldPos);
    std::shared_ptr<EffectData> effect = UIEffectManager::ShowEffect(TipsEffectPath, start);
    if (!effect) return;
    // Flies at 800 units per second, so a distance of 400 takes 0.5 seconds.
    const float duration = std::hypot(end.x - start.x, end.y - start.y) / 800.0f;
    // The close time is a point on the Time::time() clock, not a length. The click mask below
    // takes the same value, so both end when the flight does.
    effect->SetCloseTime(static_cast<float>(engine::Time::time()) + duration);
    if (auto mask = UIEffectManager::ShowEffect(ClickMaskEffectPath)) mask->SetCloseTime(effect->closeTime);
    if (!effect->rectTransform) return;
    engine::Tweens::kill(static_cast<engine::Component*>(effect->rectTransform.get()), false);  // a reused copy's earlier flight
    // The end point is captured by value, since the callback runs after this function has
    // returned.
    engine::UITweens::move(*effect->rectTransform, end, duration).onComplete([end] {
        playUISound(&SoundGlobalSetting::tipsSound);
        UIEffectManager::ShowEffect(TipsExplodeEffectPath, end);
    });
}

void UIUtils::OnWrongBtnClick() {
    std::shared_ptr<EffectData> mask = UIEffectManager::ShowEffect(ClickMaskEffectPath);
    std::shared_ptr<EffectData> wrong = UIEffectManager::ShowEffectMousePosition(WrongEffectPath);
    // Without a wrong mark there is nothing to guard: the mask goes on the next frame.
    if (mask) mask->SetCloseTime(wrong ? wrong->closeTime : 0.0f);
    playUISound(&SoundGlobalSetting::wrongSound);
}

// Counts UTF-16 units in a UTF-8 string by stepping from one lead byte to the next, so it expects
// valid UTF-8. Characters of up to three bytes count as one unit and four-byte ones as two, their
// surrogate pair: "体力" is 6 bytes but 2 units.
size_t UIUtils::Utf16Length(const std::string& str) {
    size_t units = 0;
    for (size_t i = 0; i < str.size();) {
        const auto lead = static_cast<unsigned char>(str[i]);
        size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

engine::Sequence UIUtils::DoText(engine::Text& text, const std::string& str) {
    text.setText("");
    setAlpha(text, 0);
    // Types 15 units per second, so 30 units take 2 seconds and an empty string takes none.
    const float duration = static_cast<float>(Utf16Length(str)) / 15.0f;
    engine::Sequence sequence = engine::Tweens::sequence(engine::UITweens::targetOf(text));
    // A stated rate: the typing runs linearly (the default ease would type most of it early).
    sequence.append(engine::UITweens::typeText(text, str, duration).setEase(engine::Ease::Linear))
        .join(engine::UITweens::fade(text, 1, duration));
    return sequence;
}

engine::Tween UIUtils::DoFade(engine::CanvasGroup& canvasGroup, float endValue, float duration) {
    // Starts from the opposite end whatever the current alpha is: a fade to 0 begins at 1, and a
    // fade to any other value begins at 0.
    canvasGroup.setAlpha(endValue == 0 ? 1.0f : 0.0f);
    return engine::UITweens::fade(canvasGroup, endValue, duration);
}

engine::Tween UIUtils::DoFade(engine::Graphic& maskableGraphic, float endValue, float duration) {
    setAlpha(maskableGraphic, endValue == 0 ? 1.0f : 0.0f);
    return engine::UITweens::fade(maskableGraphic, endValue, duration);
}

engine::Sequence UIUtils::DoStar(engine::Graphic& maskableGraphic) {
    setAlpha(maskableGraphic, 0);
    // Random lengths and delays keep several stars from blinking in step.
    const float duration = uniform(0.1f, 1.0f);
    const float delay = uniform(0.0f, 0.5f);
    engine::Sequence sequence = engine::Tweens::sequence(engine::UITweens::targetOf(maskableGraphic));
    // Fades in and out with the same length and repeats without end, so the caller must keep the
    // returned sequence and kill it.
    sequence.append(engine::UITweens::fade(maskableGraphic, 1, duration).setDelay(delay))
        .append(engine::UITweens::fade(maskableGraphic, 0, duration))
        .setLoops(-1);
    return sequence;
}

// Returns true only if the tween was still active and this call ended it.
bool UIUtils::FinishTween(engine::Tween& tween, bool isComplete) {
    if (!tween.isActive()) return false;
    tween.kill(isComplete);
    return true;
}
