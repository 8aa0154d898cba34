/*
 * Builds one sequence from two optional, overlapping fills; with both images it ends at 0.125 +
 * 0.25 = 0.375 s.
 */
#include "ui/EffectFills.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

engine::Sequence EffectFills::Play(engine::Component& owner, engine::Image* background, engine::Image* icon) {
    engine::Sequence sequence = engine::Tweens::sequence(engine::UITweens::targetOf(owner));
    if (background) {
        background->setFillAmount(0);
        sequence.insert(0, engine::UITweens::fillAmount(*background, 1, FillDuration));
    }
    if (icon) {
        // Emptied now, because its tween starts later and the old fill would show until then.
        icon->setFillAmount(0);
        sequence.insert(IconStart, engine::UITweens::fillAmount(*icon, 1, FillDuration));
    }
    return sequence;
}
