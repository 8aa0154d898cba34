/*
 * Flips a panel's visibility from a button, and wraps item objects by collecting their controls
 * from a UIElementBuilder.
 */
#include "ui/EditorNotification.h"

#include <string>

#include "engine/core/World.h"
#include "core/UIElementBuilder.h"

EditorNotification::ItemView::ItemView(engine::GameObject* go, int index) : gameObject(go) {
    // A null object leaves a view whose references are all empty.
    if (!go) return;
    if (auto* elements = go->getComponent<UIElementBuilder>()) {
        titleText = elements->GetComponentAt<engine::Text>(0);
        inputField = elements->GetComponentAt<engine::InputField>(1);
        button = elements->GetComponentAt<engine::Button>(2);
        toggle = elements->GetComponentAt<engine::Toggle>(3);
        // Comes last, since the positions can be read only while the list exists.
        engine::destroyImmediate(elements);
    }
    go->setActive(true);
    // Index 2 shows the child named "2", if there is one.
    if (engine::GameObject* marked = go->findChild(std::to_string(index))) marked->setActive(true);
}

void EditorNotification::awake() {
    if (openBtn) openBtn->onClick().addListener([this] { OnOpenBtnClick(); });
}

void EditorNotification::OnOpenBtnClick() {
    if (!showRectTransform) return;
    engine::GameObject* panel = showRectTransform->gameObject();
    panel->setActive(!panel->activeSelf());
}
