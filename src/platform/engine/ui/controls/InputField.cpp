#include "engine/ui/controls/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

void InputField::setText(const std::string& value) { assign(value, true); }
void InputField::setTextWithoutNotify(const std::string& value) { assign(value, false); }

void InputField::assign(const std::string& value, bool notify) {
    if (value == text_) return;
    std::string applied = rules_.applyToValue(value);
    if (applied == text_) return;
    text_ = std::move(applied);
    updateLabel();
    if (notify) onValueChanged_.invoke(text_);
}

void InputField::changeTo(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    updateLabel();
    onValueChanged_.invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    rules_.characterLimit = limit < 0 ? 0 : limit;
    changeTo(rules_.applyToValue(text_));
}

void InputField::setContentType(ContentType type) {
    rules_.contentType = type;
    changeTo(rules_.applyToValue(text_));
}

void InputField::setLineType(LineType type) {
    rules_.lineType = type;
    changeTo(rules_.applyToValue(text_));
}

void InputField::setTextComponent(Text* t) {
    textComponent_ = t;
    updateLabel();
}

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g;
    updateLabel();
}

void InputField::updateLabel() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
}

void InputField::activateInputField() {
    if (!isActiveAndEnabled() || !isInteractable() || !textComponent_) return;
    if (*focused_) return;
    *activateNextUpdate_ = true;
}

void InputField::deactivateInputField() {
    *activateNextUpdate_ = false;
    if (!*focused_) return;
    *focused_ = false;
    onEndEdit_.invoke(text_);
}

void InputField::onSelect() {
    Selectable::onSelect();
    activateInputField();
}

void InputField::onDeselect() {
    deactivateInputField();
    Selectable::onDeselect();
}

void InputField::onPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Select (and with it activate) even when navigation is off.
    if (isInteractable()) select();
    Selectable::onPointerDown(e);
    if (isInteractable()) activateInputField();
}

void InputField::onTextInput(const std::string& utf8) {
    if (!*focused_ || !isInteractable()) return;
    changeTo(rules_.appendTyped(text_, utf8));
}

void InputField::onKey(KeyCode key) {
    if (!*focused_ || !isInteractable()) return;
    switch (key) {
        case KeyCode::Backspace:
            changeTo(InputFieldRules::removeLast(text_));
            break;
        case KeyCode::Enter:
            if (rules_.lineType == LineType::SingleLine) deactivateInputField();
            else changeTo(rules_.appendTyped(text_, "\n"));
            break;
        case KeyCode::Escape:
            deactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::onEnable() {
    Selectable::onEnable();
    updateLabel();
}

void InputField::onDisable() {
    *activateNextUpdate_ = false;
    *focused_ = false;
    Selectable::onDisable();
}

void InputField::update() {
    Selectable::update();
    if (*activateNextUpdate_) {
        *activateNextUpdate_ = false;
        if (isInteractable() && textComponent_) {
            *focused_ = true;
            EventSystem* es = EventSystem::current();
            if (es && es->currentSelectedGameObject() != gameObject()) es->setSelectedGameObject(gameObject());
        }
    }
}

void InputField::visitRefs(RefVisitor& visitor) {
    Selectable::visitRefs(visitor);
    visitor(textComponent_);
    visitor(placeholder_);
}

}  // namespace engine
