#pragma once
// A one-line (or multi-line) text entry. The text obeys InputFieldRules both
// when typed and when set from code; setting an equal value does nothing,
// any change fires onValueChanged (setTextWithoutNotify does not). The
// placeholder graphic is enabled exactly when the text is empty; the text
// component shows the text.
//
// Selecting the field (it becomes the event system's selected object) also
// activates it: editing (focus) starts in the field's next update. A press on
// the field does both. While focused, typed text is appended at the end and
// Backspace removes the last character (the caret always stays at the end);
// Enter ends editing on a single line (a newline otherwise). Ending editing,
// by Enter, deselection or deactivateInputField, fires onEndEdit.
//
// While focused a caret (a child "Caret" of the text object, an image of
// caretWidth x line height in the text colour, no raycast target) blinks
// after the last character: shown for the first half of every
// 1 / caretBlinkRate seconds of unscaled time, restarted by each change.
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/controls/InputFieldRules.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine {

class InputField : public Selectable, public IKeyboardInputHandler {
public:
    using ContentType = InputFieldRules::ContentType;
    using LineType = InputFieldRules::LineType;

    std::string typeName() const override { return "InputField"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& value);
    void setTextWithoutNotify(const std::string& value);

    int characterLimit() const { return rules_.characterLimit; }
    // Re-applies the rules to the current text (with notification).
    void setCharacterLimit(int limit);
    ContentType contentType() const { return rules_.contentType; }
    void setContentType(ContentType type);
    LineType lineType() const { return rules_.lineType; }
    void setLineType(LineType type);
    const InputFieldRules& rules() const { return rules_; }

    Text* textComponent() const { return textComponent_.get(); }
    void setTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void setPlaceholder(Graphic* g);

    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    float caretBlinkRate() const { return caretBlinkRate_; }
    void setCaretBlinkRate(float hz) { caretBlinkRate_ = hz; }
    float caretWidth() const { return caretWidth_; }
    void setCaretWidth(float w) { caretWidth_ = w; }
    // The caret object while it exists (tests, screenshots).
    GameObject* caret() const;

    // Editing has started (the frame after activation).
    bool isFocused() const { return *focused_; }
    // Starts editing from the next update (selects the field too).
    void activateInputField();
    void deactivateInputField();

    void onSelect() override;
    void onDeselect() override;
    void onPointerDown(PointerEventData& e) override;
    void onTextInput(const std::string& utf8) override;
    void onKey(KeyCode key) override;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void visitRefs(RefVisitor& visitor) override;

private:
    void assign(const std::string& value, bool notify);
    void changeTo(std::string value);
    void updateLabel();
    void updateCaret();
    void placeCaret(RectTransform& caret);

    std::string text_;
    InputFieldRules rules_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    UIEvent<const std::string&> onValueChanged_;
    UIEvent<const std::string&> onEndEdit_;

    float caretBlinkRate_ = 0.85f;
    float caretWidth_ = 2;
    Transient<bool> focused_;
    Transient<Ref<GameObject>> caret_;
    Transient<double> caretStart_;
    Transient<bool> activateNextUpdate_;
};

}  // namespace engine
