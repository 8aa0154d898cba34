#pragma once
// An on/off control: a click (active and interactable only) flips isOn; the
// `graphic` (the check mark) is enabled exactly while on; onValueChanged(isOn)
// fires on every change except through setIsOnWithoutNotify.
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    std::string typeName() const override { return "Toggle"; }

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    void onPointerClick(PointerEventData& e) override;
    void onEnable() override;
    void visitRefs(RefVisitor& visitor) override;

private:
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    UIEvent<bool> onValueChanged_;
};

}  // namespace engine
