/*
 * Gathers the buttons below this object in awake and turns each into a spot whose index is its
 * place in btnArray. A tap reaches OnBtnClick, which hides the spot, counts it in curIndex and
 * reports it through the EventDispatcher.
 */
#include "gameplay/screens/QuestionItem.h"

#include "core/EventDispatcher.h"
#include "core/EventNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "gameplay/screens/GameplayHitArea.h"

void QuestionItem::awake() {
    btnArray.clear();
    for (engine::Button* button : gameObject()->getComponentsInChildren<engine::Button>(false)) btnArray.emplace_back(button);
    for (size_t i = 0; i < btnArray.size(); ++i) {
        engine::Button* button = btnArray[i].get();
        auto* image = button->gameObject()->getComponent<engine::Image>();
        if (image) {
            GameplayHitArea::Apply(image, transform());
            if (!IsEditorShow) image->setColor({0, 0, 0, 0});
        }
        const auto index = static_cast<int32_t>(i);
        button->onClick().addListener([this, index] { OnBtnClick(index); });
    }
}

void QuestionItem::OnBtnClick(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= btnArray.size()) return;
    engine::Button* button = btnArray[static_cast<size_t>(index)].get();
    if (!button) return;
    // A hidden spot takes no more taps, so it adds to curIndex once. With three spots the third
    // find makes curIndex 3 and isFinish true.
    button->gameObject()->setActive(false);
    ++curIndex;
    const bool isFinish = curIndex >= static_cast<int32_t>(btnArray.size());
    EventDispatcher::Instance().Dispatcher(EventName::UIEventName::OnQuestionItemSuccess,
                                           button->gameObject()->rectTransform(), index, isFinish);
}
