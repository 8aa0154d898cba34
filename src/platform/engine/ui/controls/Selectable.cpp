/*
 * Turns pointer, selection and interactability flags into one visual state and fades the target
 * graphic's tint to match it. The event handlers record a flag and call evaluateAndTransition,
 * which derives the state afresh, compares it with the last one shown and starts a fade on a
 * change. update repeats that check, then advances the running fade. shownState_ and fade_ carry
 * the progress between calls, and disabling the control drops the flags, the fade and the tint.
 */
#include "engine/ui/controls/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {
namespace {
// t is not clamped here: stepFade calls this with t below 1 and sets the end colour itself.
Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void Selectable::setInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) {
        // A disabled control cannot stay selected.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->setSelectedGameObject(nullptr);
    }
    if (isActiveAndEnabled()) evaluateAndTransition();
}

bool Selectable::isInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::groupsAllowInteraction(*gameObject());
}

// Several flags can be set at once, so the first matching test decides. With both hasSelection_
// and pointerInside_ set, as after a click, the result is Selected, not Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!isInteractable()) return SelectionState::Disabled;
    if (*pointerDown_) return SelectionState::Pressed;
    if (*hasSelection_) return SelectionState::Selected;
    if (*pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::select() {
    if (EventSystem* es = EventSystem::current()) es->setSelectedGameObject(gameObject());
}

// The press is recorded even while the control is not interactable. Disabled outranks it, and if
// interaction is allowed again with the button still held, the next update shows Pressed.
void Selectable::onPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (isInteractable() && navigation_ != Navigation::None) select();
    *pointerDown_ = true;
    evaluateAndTransition();
}

void Selectable::onPointerUp(PointerEventData& e) {
    // Releasing another button must not end a press begun with the left one.
    if (e.button != PointerButton::Left) return;
    *pointerDown_ = false;
    evaluateAndTransition();
}

void Selectable::onPointerEnter(PointerEventData&) {
    *pointerInside_ = true;
    evaluateAndTransition();
}

void Selectable::onPointerExit(PointerEventData&) {
    *pointerInside_ = false;
    evaluateAndTransition();
}

void Selectable::onSelect() {
    *hasSelection_ = true;
    evaluateAndTransition();
}

void Selectable::onDeselect() {
    *hasSelection_ = false;
    evaluateAndTransition();
}

void Selectable::awake() {
    if (!targetGraphic_) targetGraphic_ = getComponent<Graphic>();
}

void Selectable::onEnable() {
    // A graphic added after the control (code-built controls) is found here.
    if (!targetGraphic_) targetGraphic_ = getComponent<Graphic>();
    *shownState_ = 0;
    // Instant skips both the equality test and the fade, so a re-enabled control does not fade in
    // from the white tint set by onDisable.
    evaluateAndTransition(true);
}

void Selectable::onDisable() {
    *pointerDown_ = false;
    *pointerInside_ = false;
    fade_->active = false;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->setSelectedGameObject(nullptr);
    *hasSelection_ = false;
    // Back to the plain colour while disabled (the drawn object keeps no tint).
    if (transition_ == Transition::ColorTint)
        if (Graphic* g = targetGraphic_.get()) g->setRendererTint(Color::white());
}

void Selectable::update() {
    evaluateAndTransition();
    if (fade_->active) stepFade(Time::unscaledDeltaTime());
}

void Selectable::evaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    SelectionState state = currentSelectionState();
    int code = static_cast<int>(state) + 1;
    if (!instant && *shownState_ == code) return;
    *shownState_ = code;
    if (transition_ != Transition::ColorTint) return;
    Color c;
    switch (state) {
        case SelectionState::Normal: c = colors_.normalColor; break;
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
    }
    startFade(c * colors_.colorMultiplier, instant);
}

// A fade starts from the tint the graphic has now, not from the previous state's colour, so a
// change in mid-fade continues without a jump and takes the full fadeDuration again.
void Selectable::startFade(Color target, bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    // Handling a zero duration here also keeps stepFade from dividing by zero.
    if (instant || colors_.fadeDuration <= 0) {
        fade_->active = false;
        g->setRendererTint(target);
        return;
    }
    *fade_ = Fade{true, g->rendererTint(), target, 0, colors_.fadeDuration};
    stepFade(Time::unscaledDeltaTime());
}

void Selectable::stepFade(double dt) {
    Graphic* g = targetGraphic_.get();
    if (!g) {
        fade_->active = false;
        return;
    }
    uint64_t frame = Time::frameCount();
    // A fade started within update is stepped by startFade and then again by update. With
    // fadeDuration 0.1 and dt 0.025 the first call gives t = 0.25; without this test the second
    // would make it 0.5 in the same frame. A new fade has elapsed 0 and passes.
    if (fade_->lastStepFrame == frame && fade_->elapsed > 0) return;
    fade_->lastStepFrame = frame;
    fade_->elapsed += dt;
    float t = static_cast<float>(fade_->elapsed / fade_->duration);
    if (t >= 1) {
        g->setRendererTint(fade_->to);
        fade_->active = false;
        return;
    }
    g->setRendererTint(lerpColor(fade_->from, fade_->to, t));
}

void Selectable::visitRefs(RefVisitor& visitor) { visitor(targetGraphic_); }

}  // namespace engine
