/*
 * Plays a fade-in with growth, a hold and a fade-out as one sequence. Play first kills the earlier
 * run, so two sequences do not fight over the same alpha and scale. With the default settings a
 * run takes 0.25 + 1.5 + 0.45 = 2.2 seconds. It ends with alpha 0 and the object still active.
 */
#include "ui/UITweenSequence.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

UITweenSequence::UITweenSequence(const UITweenSequence& other)
    : engine::Component(other),
      fadeInDuration(other.fadeInDuration),
      startScale(other.startScale),
      holdDuration(other.holdDuration),
      fadeOutDuration(other.fadeOutDuration) {}

void UITweenSequence::Play() {
    Kill();
    engine::GameObject* object = gameObject();
    auto* group = object->getComponent<engine::CanvasGroup>();
    if (!group) group = object->addComponent<engine::CanvasGroup>();
    group->setAlpha(0);
    engine::Transform* transform = object->transform();
    transform->setLocalScale({startScale, startScale, 1});
    engine::Sequence sequence = engine::Tweens::sequence(engine::UITweens::targetOf(*this));
    sequence.append(engine::UITweens::fade(*group, 1, fadeInDuration))
        .join(engine::UITweens::scale(*transform, 1.0f, fadeInDuration).setEase(engine::Ease::OutBack))
        .appendInterval(holdDuration)
        .append(engine::UITweens::fade(*group, 0, fadeOutDuration))
        .setUpdate(true)
        .onComplete([this] { onComplete_.invoke(); });
    sequence_ = sequence;
}

void UITweenSequence::Kill() {
    if (sequence_.isActive()) sequence_.kill(false);
    sequence_.reset();
}

// A paused sequence is still active but does not count as playing.
bool UITweenSequence::IsPlaying() const { return sequence_.isActive() && sequence_.isPlaying(); }
