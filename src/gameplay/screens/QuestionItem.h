#pragma once
// The behaviour on the root of a spot layout: its shown buttons are the heart
// spots, in hierarchy order. Each spot's image becomes a forgiving hit area
// grouped under the root and, unless IsEditorShow, fully transparent (it still
// takes taps). A tapped spot hides and announces itself on the bus as
// "UIEventNameOnQuestionItemSuccess" with (RectTransform* of the spot,
// int32_t spot index, bool: this find completes the layout).
#include <cstdint>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/controls/Button.h"

class QuestionItem : public engine::Component {
public:
    // When true the spot buttons keep their colour; nothing in the game sets it.
    static inline bool IsEditorShow = false;

    std::vector<engine::Ref<engine::Button>> btnArray;
    // Spots found so far.
    int32_t curIndex = 0;

    void awake() override;
    void OnBtnClick(int32_t index);

    static void describeFields(engine::RecordType<QuestionItem>& t) { t.setName("QuestionItem"); }
};
