#pragma once
// The question panel: for each question of a QuestionGamePlayData record in
// turn it types the question and lays that question's spot layout (a
// template whose root carries a QuestionItem) over the level screen, as a
// child of the canvas. A find marks the pointer with a tick; the last find of
// a layout blocks taps for 1 s, then the ticks and the layout go and the next
// question (or the next record) follows. Taps beside the spots reach
// wrongBtn. The hint button points, once paid (IQ or a rewarded advert), at
// the first spot not yet found.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EventBehaviour.h"
#include "core/FrameTimerManager.h"
#include "engine/assets/AssetReference.h"
#include "engine/binding/Binding.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/screens/IUIPanel.h"
#include "ui/EffectData.h"

class InGameCanvas;

class InGameQuestionPanel : public EventBehaviour, public IUIPanel {
public:
    static constexpr const char* RightEffectPath = "Assets/AutoBundles/Prefab/Effect/RightEffect.prefab";
    static constexpr const char* ClickMaskEffectPath = "Assets/AutoBundles/Prefab/Effect/ClickMaskEffect.prefab";
    static constexpr const char* UpdateViewError = "InGameQuestionPanel UpdateView error ";
    // Input stays blocked this long after the last spot of a layout is found.
    static constexpr float FinishMaskSeconds = 1.0f;

    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::GameObject> questionObj;
    engine::Ref<engine::Button> tipsBtn;
    engine::Ref<engine::Button> wrongBtn;

    std::shared_ptr<QuestionGamePlayData> questionGamePlayData;
    engine::Ref<InGameCanvas> inGameCanvas;
    int32_t curIndex = 0;
    engine::Ref<engine::GameObject> positionObj;
    // The loaded layout's reference (it holds the load), released with the layout.
    engine::AssetReference loadedQuestionPosition;
    std::vector<std::shared_ptr<EffectData>> rightEffectList;

    InGameQuestionPanel() = default;
    InGameQuestionPanel(const InGameQuestionPanel& other) : EventBehaviour(other) {}

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    void SetParent(engine::Component* parent) override;
    void SetData(std::shared_ptr<BaseGamePlayData> data) override;

    void OnQuestionItemSuccess(engine::RectTransform* rect, int32_t index, bool isFinish);
    void OnTipsBtnClick();

    static void describeFields(engine::RecordType<InGameQuestionPanel>& t) { t.setName("InGameQuestionPanel"); }

private:
    void LookUpElements();
    void StartQuestion(int32_t index);
    void DropPositionObj();
    // Closes the ticks at once (close time 0) and forgets them.
    void CloseRightEffects();
    void CancelFinishTimer();
    void OnFinishTimer();
    void SetShown(bool shown);

    bool elementsLookedUp_ = false;
    engine::Sequence questionTween_;
    engine::Ref<FrameTimerManager> finishTimerOwner_;
    int32_t finishTimer_ = 0;
};
