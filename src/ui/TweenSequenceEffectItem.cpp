/*
 * Lets an effect drive the TweenSequenceComponent on its own object: showing restarts the
 * sequence, hiding finishes it, and without that component both do nothing.
 */
#include "ui/TweenSequenceEffectItem.h"

#include "engine/core/GameObject.h"
#include "ui/TweenSequenceComponent.h"

TweenSequenceComponent* TweenSequenceEffectItem::Sequence() const {
    return gameObject()->getComponent<TweenSequenceComponent>();
}

void TweenSequenceEffectItem::Show() {
    if (TweenSequenceComponent* sequence = Sequence()) sequence->Play();
}

void TweenSequenceEffectItem::Hide() {
    if (TweenSequenceComponent* sequence = Sequence()) sequence->Kill(true);
}
