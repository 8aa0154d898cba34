/*
 * Keeps an editable string and shows it through a text component, a placeholder and a caret. The
 * string changes only in assign and changeTo, which store it, refresh the label and then notify.
 * Values set from code are filtered in assign, while the key handlers and rule setters compute a
 * permitted string first and hand it to changeTo. Editing starts in two steps: activation leaves a
 * request, and the next update turns it into the focus that the text and key handlers require.
 */
#include "engine/ui/controls/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/core/RefVisitor.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {

void InputField::setText(const std::string& value) { assign(value, true); }
void InputField::setTextWithoutNotify(const std::string& value) { assign(value, false); }

// Compares twice, because a different input can still reduce to the text already held. With "abc"
// stored and a limit of 3, setting "abcd" gives "abc" again and no event.
void InputField::assign(const std::string& value, bool notify) {
    if (value == text_) return;
    std::string applied = rules_.applyToValue(value);
    if (applied == text_) return;
    text_ = std::move(applied);
    updateLabel();
    if (notify) onValueChanged_.invoke(text_);
}

// Applies no rules itself, so callers must pass the result of applyToValue, appendTyped or
// removeLast.
void InputField::changeTo(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    updateLabel();
    onValueChanged_.invoke(text_);
}

void InputField::setCharacterLimit(int limit) {
    // A negative limit is stored as 0, which the rules treat as unlimited.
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

// The blink start is reset before updateCaret, which derives the phase from it, so the caret is
// visible right after a change.
void InputField::updateLabel() {
    if (Text* t = textComponent_.get()) t->setText(text_);
    if (Graphic* p = placeholder_.get()) p->setEnabled(text_.empty());
    *caretStart_ = Time::unscaledTime();
    updateCaret();
}

GameObject* InputField::caret() const { return caret_->get(); }

void InputField::updateCaret() {
    Text* text = textComponent_.get();
    bool editing = *focused_ && text && isActiveAndEnabled();
    GameObject* c = caret_->get();
    if (!editing) {
        if (c) c->setActive(false);
        return;
    }
    if (!c) {
        // A copied field may bring its caret along.
        c = text->gameObject()->findChild("Caret");
        if (!c) {
            c = GameObject::createUI("Caret", text->gameObject());
            auto* img = c->addComponent<Image>();
            // The caret lies over the text and would otherwise be able to catch presses meant for
            // the field.
            img->setRaycastTarget(false);
        }
        *caret_ = c;
    }
    // At the default rate of 0.85 the period is about 1.18 seconds, with the caret shown for the
    // first 0.59. A rate of zero or less gives period 0, which means a steady caret and skips the
    // fmod by zero.
    double period = caretBlinkRate_ > 0 ? 1.0 / caretBlinkRate_ : 0;
    double phase = period > 0 ? std::fmod(Time::unscaledTime() - *caretStart_, period) : 0;
    bool shown = period <= 0 || phase < period * 0.5;
    if (Image* img = c->getComponent<Image>()) img->setColor(text->color());
    c->setActive(shown);
    if (shown) placeCaret(*c->rectTransform());
}

// Requires a text component, which updateCaret has checked before calling.
void InputField::placeCaret(RectTransform& caret) {
    Text* text = textComponent_.get();
    RectTransform* trt = text->rectTransform();
    Rect r = trt->rect();
    float lineHeight = text->fontSize() * 1.2f;
    // Alignment is read as a grid of three columns and three rows, counted from the top left.
    // Value 5 gives column 2 and row 1, so the right edge at middle height.
    int a = static_cast<int>(text->alignment());
    float x = (a % 3 == 0) ? r.xMin() : (a % 3 == 1 ? r.x + r.width * 0.5f : r.xMax());
    float y = (a / 3 == 0) ? r.yMax() - lineHeight * 0.5f : (a / 3 == 1 ? r.y + r.height * 0.5f : r.yMin() + lineHeight * 0.5f);
    if (!text_.empty()) {
        try {
            TextLayoutResult laid = text->layout();
            if (!laid.lines.empty()) {
                const LaidOutLine& line = laid.lines.back();
                lineHeight = line.height;
                y = line.top - line.height * 0.5f;
                x = line.x + line.width;
                // The origin of the last glyph plus its advance is where the next character would
                // start. A line without glyphs uses its own x and width.
                if (line.glyphCount > 0) {
                    const LaidOutGlyph& g = laid.glyphs[line.firstGlyph + line.glyphCount - 1];
                    x = g.origin.x + g.advance;
                }
            }
        } catch (const std::exception&) {
            // No font: keep the aligned start.
        }
    }
    // Anchored at the text's pivot, so the position is in the text's own space.
    caret.setAnchorMin(trt->pivot());
    caret.setAnchorMax(trt->pivot());
    caret.setPivot({0.5f, 0.5f});
    caret.setSizeDelta({caretWidth_, lineHeight});
    // The pivot is the caret's centre, so half its width is added. With width 2 and x at 40 the
    // caret spans 40 to 42.
    caret.setAnchoredPosition({x + caretWidth_ * 0.5f, y});
}

void InputField::activateInputField() {
    if (!isActiveAndEnabled() || !isInteractable() || !textComponent_) return;
    if (*focused_) return;
    *activateNextUpdate_ = true;
}

// Also cancels a request that has not become focus yet. Focus is cleared before onEndEdit, so a
// listener that calls this again returns early.
void InputField::deactivateInputField() {
    *activateNextUpdate_ = false;
    if (!*focused_) return;
    *focused_ = false;
    updateCaret();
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
    // Makes the request even if select led to no onSelect, as may happen on a field still selected
    // after Enter ended the edit.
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
            // On a multi-line field the newline still has to pass the rules, so an Alphanumeric
            // field drops it.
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

// Drops focus without onEndEdit. It does so before the base call, so a deselection caused there
// finds no edit to end.
void InputField::onDisable() {
    *activateNextUpdate_ = false;
    *focused_ = false;
    if (GameObject* c = caret_->get()) c->setActive(false);
    Selectable::onDisable();
}

void InputField::update() {
    Selectable::update();
    if (*activateNextUpdate_) {
        *activateNextUpdate_ = false;
        if (isInteractable() && textComponent_) {
            *focused_ = true;
            *caretStart_ = Time::unscaledTime();
            EventSystem* es = EventSystem::current();
            // Focus is already set, so an onSelect caused by this call leaves no new activation
            // request.
            if (es && es->currentSelectedGameObject() != gameObject()) es->setSelectedGameObject(gameObject());
        }
    }
    updateCaret();
}

void InputField::visitRefs(RefVisitor& visitor) {
    Selectable::visitRefs(visitor);
    visitor(textComponent_);
    visitor(placeholder_);
}

}  // namespace engine
