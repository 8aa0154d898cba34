#pragma once
// Base of the interactive controls. Visual state, highest priority first:
// disabled (not interactable: its own flag off or a CanvasGroup on the way up
// forbids interaction) > pressed (left pointer held down on it) > selected (it
// is the event system's selected object; a press selects it unless its
// navigation is None) > highlighted (pointer over it) > normal.
//
// Colour-tint transition: the target graphic's renderer tint fades linearly
// to the state colour x colorMultiplier over fadeDuration seconds of unscaled
// time (the first step is applied in the frame of the change); on enable the
// current state's colour is set at once. The state is re-evaluated every
// update, so CanvasGroup changes show within a frame.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/layout/Transient.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::fromBytes(255, 255, 255, 255);
    Color highlightedColor = Color::fromBytes(245, 245, 245, 255);
    Color pressedColor = Color::fromBytes(200, 200, 200, 255);
    Color selectedColor = Color::fromBytes(245, 245, 245, 255);
    Color disabledColor = Color::fromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    // None: a press does not select the control.
    enum class Navigation { None, Automatic };

    Selectable() = default;
    Selectable(const Selectable&) = default;

    std::string typeName() const override { return "Selectable"; }

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Own flag on and no enclosing CanvasGroup forbidding interaction.
    bool isInteractable() const;

    Transition transition() const { return transition_; }
    void setTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& c) { colors_ = c; }
    Navigation navigation() const { return navigation_; }
    void setNavigation(Navigation n) { navigation_ = n; }

    // The graphic whose renderer tint shows the state (defaults to a Graphic
    // on the same object, looked for at awake and on enable while unset).
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return *pointerInside_; }
    bool isPointerDown() const { return *pointerDown_; }
    bool hasSelection() const { return *hasSelection_; }

    // Makes this the event system's selected object.
    void select();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;
    void onSelect() override;
    void onDeselect() override;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void visitRefs(RefVisitor& visitor) override;

protected:
    // Re-evaluates the state; a change starts a transition.
    void evaluateAndTransition(bool instant = false);

private:
    void startFade(Color target, bool instant);
    void stepFade(double dt);

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Navigation navigation_ = Navigation::Automatic;
    Ref<Graphic> targetGraphic_;

    Transient<bool> pointerInside_;
    Transient<bool> pointerDown_;
    Transient<bool> hasSelection_;
    struct Fade {
        bool active = false;
        Color from, to;
        double elapsed = 0, duration = 0;
        uint64_t lastStepFrame = 0;  // one step per frame
    };
    Transient<Fade> fade_;
    Transient<int> shownState_;  // SelectionState + 1; 0 = none shown yet
};

}  // namespace engine
