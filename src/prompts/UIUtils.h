#pragma once
// The shared toolbox of the game screens: standard animations (typed text,
// fades, twinkling stars), the hint flight and wrong-tap effects, and the
// hint prompt with its advert offers.
#include <functional>
#include <string>

#include "core/CostData.h"
#include "core/ItemType.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Text;
}  // namespace engine
class RewardAdRequest;

class UIUtils {
public:
    static constexpr const char* TipsEffectPath = "Assets/AutoBundles/Prefab/Effect/TipsEffect.prefab";
    static constexpr const char* TipsExplodeEffectPath = "Assets/AutoBundles/Prefab/Effect/TipsExplodeEffect.prefab";
    static constexpr const char* WrongEffectPath = "Assets/AutoBundles/Prefab/Effect/WrongEffect.prefab";
    static constexpr const char* ClickMaskEffectPath = "Assets/AutoBundles/Prefab/Effect/ClickMaskEffect.prefab";
    static constexpr const char* RewardAdFailText = "观看广告获取奖励失败";
    static constexpr const char* TipsOnceContent = "当前剩余{0}，是否观看广告直接获得本次提示";

    static std::string GetItemTypeName(ItemType itemType);
    static void ShowRewardAdFail();

    // Charges the hint's price, or offers an advert when the balance is too
    // small (a successful advert unlocks the hint without charging). True
    // when paid now.
    static bool TryShowTipsOnce(const CostData& costData, std::function<void()> onHintUnlocked);
    // Asks whether to watch an advert; on Success runs successAction.
    static void ShowRewardAdConfirm(const std::string& content, std::function<void()> successAction);
    static void ShowRewardAdConfirm(const std::string& content, std::function<void()> successAction,
                                    const RewardAdRequest* rewardRequest);
    static void ShowRewardAdConfirmPolicy(const std::string& content, std::function<void()> successAction,
                                          const RewardAdRequest* rewardRequest);
    // Runs one rewarded advert; anything but Success shows the failure toast.
    static void RunRewardAd(const RewardAdRequest& rewardRequest, std::function<void()> successAction);

    // Typed text at 15 UTF-16 units per second, fading in over the same time.
    static engine::Sequence DoText(engine::Text& text, const std::string& str);
    static engine::Tween DoFade(engine::CanvasGroup& canvasGroup, float endValue, float duration);
    static engine::Tween DoFade(engine::Graphic& maskableGraphic, float endValue, float duration);
    // Endless twinkle with a random duration and start delay, picked once.
    static engine::Sequence DoStar(engine::Graphic& maskableGraphic);
    // Kills an active tween (jumping to its end when isComplete); false when it was not running.
    static bool FinishTween(engine::Tween& tween, bool isComplete);

    // The hint marker flying at 800 canvas units per second, taps blocked meanwhile.
    static void ShowTipsEffect(engine::Vector3 startWorldPos, engine::Vector3 endWorldPos);
    static engine::Vector3 ToTipsEffectCanvasWorldPos(engine::Vector3 pos);
    // The wrong mark at the pointer, taps blocked while it shows.
    static void OnWrongBtnClick();

    // Length of a UTF-8 string in UTF-16 code units.
    static size_t Utf16Length(const std::string& str);
};
