#pragma once
// A show-and-fade animation configured in the template: the object's
// CanvasGroup fades in while the object grows from startScale to 1, stays,
// then fades out. Runs on unscaled time; reports its completion through
// onComplete. Playing again restarts it.
#include "engine/binding/Binding.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/controls/UIEvent.h"

class UITweenSequence : public engine::Component {
public:
    float fadeInDuration = 0.25f;
    float startScale = 0.85f;
    float holdDuration = 1.5f;
    float fadeOutDuration = 0.45f;

    UITweenSequence() = default;
    // Copies share the settings, not the listeners or the running sequence.
    UITweenSequence(const UITweenSequence& other);

    engine::UIEvent<>& onComplete() { return onComplete_; }
    void Play();
    // Stops without completion.
    void Kill();
    bool IsPlaying() const;
    float Duration() const { return fadeInDuration + holdDuration + fadeOutDuration; }

    void onDestroy() override { Kill(); }

    static void describeFields(engine::RecordType<UITweenSequence>& t) {
        t.setName("UITweenSequence");
        t.field("fadeInDuration", &UITweenSequence::fadeInDuration);
        t.field("startScale", &UITweenSequence::startScale);
        t.field("holdDuration", &UITweenSequence::holdDuration);
        t.field("fadeOutDuration", &UITweenSequence::fadeOutDuration);
    }

private:
    engine::UIEvent<> onComplete_;
    engine::Tween sequence_;
};
