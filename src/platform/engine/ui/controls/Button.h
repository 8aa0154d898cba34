#pragma once
// A clickable control. onClick runs its listeners in the order they were
// added, when the left pointer is released over the button that received the
// press (see EventSystem), and only while the button is active and
// interactable. A non-interactable button still catches taps (its graphic
// stays a raycast target) but ignores them.
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    std::string typeName() const override { return "Button"; }

    UIEvent<>& onClick() { return onClick_; }

    // Runs the click as a tap would (active and interactable only).
    void press();

    void onPointerClick(PointerEventData& e) override;

private:
    UIEvent<> onClick_;
};

}  // namespace engine
