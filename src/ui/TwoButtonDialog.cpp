/*
 * Connects a two-button popup to its widgets and runs the caller's actions. awake must come first,
 * as it finds the widgets and adds the click listeners; Present then stores the actions that those
 * listeners run.
 */
#include "ui/TwoButtonDialog.h"

#include "engine/core/World.h"
#include "core/UIElementBuilder.h"

void TwoButtonDialog::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        contentText = elements->GetComponentAt<engine::Text>(0);
        confirmBtn = elements->GetComponentAt<engine::Button>(1);
        cancelBtn = elements->GetComponentAt<engine::Button>(2);
        // The builder is needed just for these three lookups, so it is removed once they are done.
        engine::destroyImmediate(elements);
    }
    if (contentText) autoSetTextSize = contentText->gameObject()->getComponent<AutoSetTextSize>();
    if (confirmBtn) confirmBtn->onClick().addListener([this] { OnConfirmBtnClick(); });
    if (cancelBtn) cancelBtn->onClick().addListener([this] { OnCancelBtnClick(); });
}

void TwoButtonDialog::Present(const std::string& content, std::function<void()> onConfirm,
                              std::function<void()> onCancel) {
    onConfirmAction = std::move(onConfirm);
    onCancelAction = std::move(onCancel);
    if (contentText) contentText->setText(content);
    // Runs after setText because the fit depends on the new content.
    if (autoSetTextSize) autoSetTextSize->AutoSet(true);
}

void TwoButtonDialog::OnConfirmBtnClick() {
    auto action = onConfirmAction;  // the action may show this popup again
    if (action) action();
    gameObject()->setActive(false);
}

void TwoButtonDialog::OnCancelBtnClick() {
    // The local copy keeps the callable alive if running it replaces onCancelAction.
    auto action = onCancelAction;
    if (action) action();
    gameObject()->setActive(false);
}
