#pragma once
// A popup with a content text that fits its frames and two buttons: element
// list 0 the content text, 1 the confirm button, 2 the cancel button. Each
// button runs its action (when given) and hides the popup.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "ui/AutoSetTextSize.h"
#include "ui/BaseNotificationBehaviour.h"

class TwoButtonDialog : public BaseNotificationBehaviour {
public:
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Button> confirmBtn;
    engine::Ref<engine::Button> cancelBtn;
    engine::Ref<AutoSetTextSize> autoSetTextSize;
    std::function<void()> onConfirmAction;
    std::function<void()> onCancelAction;

    TwoButtonDialog() = default;
    // A copy takes its widgets from its own element list in awake.
    TwoButtonDialog(const TwoButtonDialog& other) : BaseNotificationBehaviour(other) {}

    void awake() override;

    void OnConfirmBtnClick();
    void OnCancelBtnClick();

protected:
    // Sets the actions and the text, then fits the frames to the text.
    void Present(const std::string& content, std::function<void()> onConfirm, std::function<void()> onCancel);
};
