#pragma once
// A debug panel wired in the editor (not a popup of the manager): its open
// button flips the panel; items take a title, an input field, a button and
// a toggle from their element lists.
#include <memory>
#include <vector>

#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/core/RefVisitor.h"
#include "engine/prefab/ObjectReference.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Toggle.h"

class EditorNotification : public engine::Component {
public:
    class ItemView {
    public:
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::InputField> inputField;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Toggle> toggle;

        // Takes positions 0 to 3 of go's element list (then removes it),
        // shows go and its child named after `index`.
        ItemView(engine::GameObject* go, int index);
    };

    engine::Ref<engine::RectTransform> showRectTransform;
    engine::Ref<engine::Button> openBtn;

    void awake() override;
    void OnOpenBtnClick();

    void visitRefs(engine::RefVisitor& visitor) override {
        visitor(showRectTransform);
        visitor(openBtn);
    }

    static void describeFields(engine::RecordType<EditorNotification>& t) {
        t.setName("EditorNotification");
        t.field("showRectTransform", &EditorNotification::showRectTransform);
        t.field("openBtn", &EditorNotification::openBtn);
    }
};
