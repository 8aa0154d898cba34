/*
 * Collects its images from the element list once, in awake(), and then animates them between
 * Show() and Hide(). Both work on the same stored sequences.
 */
#include "prompts/RightUIEffect.h"

#include "engine/core/World.h"
#include "ui/EffectFills.h"
#include "core/UIElementBuilder.h"
#include "prompts/UIUtils.h"

void RightUIEffect::awake() {
    if (auto* elements = gameObject()->getComponent<UIElementBuilder>()) {
        bgImage = elements->GetComponentAt<engine::Image>(0);
        iconImage = elements->GetComponentAt<engine::Image>(1);
        if (engine::GameObject* stars = elements->Get(2))
            for (engine::Image* star : stars->getComponentsInChildren<engine::Image>(true)) starImages.push_back(star);
        engine::destroyImmediate(elements);
    }
}

void RightUIEffect::Show() {
    // Stops what is still running, so a repeated Show() does not stack tweens.
    Hide();
    sequence_ = EffectFills::Play(*this, bgImage.get(), iconImage.get());
    for (const auto& star : starImages)
        if (star) starTweens_.push_back(UIUtils::DoStar(*star));
}

void RightUIEffect::Hide() {
    if (sequence_.isActive()) sequence_.kill(false);
    sequence_.reset();
    // DoStar() loops without end, so each star's sequence has to be killed here.
    for (auto& tween : starTweens_)
        if (tween.isActive()) tween.kill(false);
    starTweens_.clear();
}
