/*
 * Plays a two-image effect as a tween sequence: awake takes the images from the element list, Show
 * starts the sequence and Hide stops it.
 */
#include "ui/WrongUIEffect.h"

#include "engine/core/World.h"
#include "ui/EffectFills.h"
#include "core/UIElementBuilder.h"

void WrongUIEffect::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        bgImage = elements->GetComponentAt<engine::Image>(0);
        iconImage = elements->GetComponentAt<engine::Image>(1);
        engine::destroyImmediate(elements);
    }
}

void WrongUIEffect::Show() {
    // Stops a sequence still running, so two never drive the same images.
    Hide();
    sequence_ = EffectFills::Play(*this, bgImage.get(), iconImage.get());
}

void WrongUIEffect::Hide() {
    if (sequence_.isActive()) sequence_.kill(false);
    sequence_.reset();
}
