/*
 * Turns a list of configured steps into one running tween sequence. Play drops the previous run,
 * has buildStep find each step's object and component and write its start value, then places the
 * resulting tween at the step's time. The handle is kept in sequence_, which Kill stops and
 * clears. Enabling and disabling the object drive the same two calls when playOnEnable is set.
 */
#include "ui/TweenSequenceComponent.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace {

using engine::Ease;

// EaseByName compares against these names exactly, case included. The array size has to match the
// number of entries: a surplus slot would hold a null name, which must not be compared with a
// std::string.
constexpr std::array<std::pair<const char*, Ease>, 31> EaseNames{{
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBack", Ease::InBack},     {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},     {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

void setGraphicAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    c.a = alpha;
    graphic.setColor(c);
}

// The step's tween, with its start value applied; empty when the target or
// its component is missing (logged).
engine::Tween buildStep(engine::GameObject& owner, const TweenSequenceStep& step) {
    engine::GameObject* target = step.target.empty() ? &owner : owner.findByPath(step.target);
    if (!target) {
        engine::Log::warning("TweenSequenceComponent: no object " + step.target + " under " + owner.name());
        return {};
    }
    // A CanvasGroup wins over a Graphic on the same object, and the fade then runs on the group's
    // alpha instead of the graphic's colour.
    if (step.kind == "fade") {
        if (auto* group = target->getComponent<engine::CanvasGroup>()) {
            if (step.from) group->setAlpha(*step.from);
            return engine::UITweens::fade(*group, step.to, step.duration);
        }
        if (auto* graphic = target->getComponent<engine::Graphic>()) {
            if (step.from) setGraphicAlpha(*graphic, *step.from);
            return engine::UITweens::fade(*graphic, step.to, step.duration);
        }
    } else if (step.kind == "scale") {
        if (step.from) target->transform()->setLocalScale({*step.from, *step.from, 1});
        return engine::UITweens::scale(*target->transform(), engine::Vector3{step.to, step.to, 1}, step.duration);
    } else if (step.kind == "move") {
        if (auto* rect = target->rectTransform()) {
            if (step.fromVector) rect->setAnchoredPosition(*step.fromVector);
            return engine::UITweens::anchoredMove(*rect, step.toVector, step.duration);
        }
    } else if (step.kind == "fill") {
        if (auto* image = target->getComponent<engine::Image>()) {
            if (step.from) image->setFillAmount(*step.from);
            return engine::UITweens::fillAmount(*image, step.to, step.duration);
        }
    } else {
        engine::Log::warning("TweenSequenceComponent: unknown step kind " + step.kind);
        return {};
    }
    // Reached by a known kind whose component was not found, such as "fill" on an object without
    // an Image.
    engine::Log::warning("TweenSequenceComponent: " + target->name() + " has nothing to " + step.kind);
    return {};
}

}  // namespace

engine::Ease TweenSequenceComponent::EaseByName(const std::string& name) {
    for (const auto& [easeName, ease] : EaseNames)
        if (name == easeName) return ease;
    engine::Log::warning("TweenSequenceComponent: unknown ease " + name);
    return Ease::OutQuad;
}

// Length of one pass, loops not counted: the latest end among the steps, not their sum. Steps
// running 0 to 0.5 and 0.2 to 0.5 give 0.5; an empty list gives 0.
float TweenSequenceComponent::Duration() const {
    float end = 0;
    for (const auto& step : steps) end = std::max(end, step.at + step.duration);
    return end;
}

void TweenSequenceComponent::Play() {
    Kill(false);
    engine::Sequence sequence = engine::Tweens::sequence(engine::UITweens::targetOf(*this));
    // Start values are written while the steps are built, so a step with at = 1 and from = 0 sets
    // its value now, not a second in. When two steps set the same property, the later one in the
    // list decides the starting look.
    for (const auto& step : steps) {
        engine::Tween tween = buildStep(*gameObject(), step);
        if (!tween.isActive()) continue;
        tween.setEase(EaseByName(step.ease));
        sequence.insert(step.at, tween);
    }
    // A loop lasts as long as the longest step, even when steps were skipped.
    const float missing = Duration() - sequence.duration();
    // With steps ending at 0.5 and 1.0 and the second one skipped, the sequence is 0.5 long and
    // gets another 0.5 of waiting.
    if (missing > 0) sequence.appendInterval(missing);
    sequence.setLoops(loops).setUpdate(unscaledTime);
    sequence_ = sequence;
}

void TweenSequenceComponent::Kill(bool complete) {
    // An endless sequence (negative loops) has no end to jump to, so complete is ignored for it.
    if (sequence_.isActive()) sequence_.kill(complete && loops >= 0);
    sequence_.reset();
}

void TweenSequenceComponent::onEnable() {
    if (playOnEnable) Play();
}

void TweenSequenceComponent::onDisable() {
    if (playOnEnable) Kill(false);
}
