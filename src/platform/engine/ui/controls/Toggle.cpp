/*
 * Keeps the state, the graphic and the listeners in step: each change of state passes through set,
 * which updates the graphic before it calls listeners.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/core/RefVisitor.h"

namespace engine {

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    showGraphic();
    if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::onPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    // set returns early on an unchanged value, so enabling applies the state to the graphic
    // directly.
    showGraphic();
}

void Toggle::visitRefs(RefVisitor& visitor) {
    Selectable::visitRefs(visitor);
    visitor(graphic_);
}

}  // namespace engine
