/*
 * Invokes the click listeners for a left click or a direct press, provided the button is active
 * and interactable.
 */
#include "engine/ui/controls/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick_.invoke();
}

void Button::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    press();
}

}  // namespace engine
