/*
 * Builds tweens that animate properties of components. The functions share one pattern: a getter
 * and a setter capture the same kind of Ref, and targetOf supplies the identity and the liveness
 * test. Once the component is gone, the getter returns a default value and the setter does
 * nothing.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Ref.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

TweenTarget UITweens::targetOf(Component& component) {
    // The lambda copies the Ref, so the liveness test stays usable after this function returns and
    // after the component is destroyed.
    Ref<Component> ref(&component);
    return TweenTarget::of(&component, [ref] { return static_cast<bool>(ref); });
}

// Each setter goes through a Ref, so a tween that outlives its component by a
// frame never touches freed memory.
Tween UITweens::fade(Graphic& graphic, float endAlpha, float duration) {
    Ref<Graphic> g(&graphic);
    // Getter and setter pass a whole Color, because the graphic's alpha is read and written as
    // part of its colour.
    return Tweens::toAlpha([g] { return g ? g->color() : Color{}; },
                           [g](Color c) { if (g) g->setColor(c); }, endAlpha, duration, targetOf(graphic));
}

Tween UITweens::fade(CanvasGroup& group, float endAlpha, float duration) {
    Ref<CanvasGroup> g(&group);
    return Tweens::toFloat([g] { return g ? g->alpha() : 0.0f; },
                           [g](float a) { if (g) g->setAlpha(a); }, endAlpha, duration, targetOf(group));
}

// The end value is in the terms of position(); localMove takes one in the terms of
// localPosition(). Mixing them up sends a child of a moved parent to the wrong place.
Tween UITweens::move(Transform& transform, Vector3 end, float duration) {
    Ref<Transform> t(&transform);
    return Tweens::to<Vector3>([t] { return t ? t->position() : Vector3{}; },
                               [t](Vector3 p) { if (t) t->setPosition(p); }, end, duration, targetOf(transform));
}

Tween UITweens::localMove(Transform& transform, Vector3 end, float duration) {
    Ref<Transform> t(&transform);
    return Tweens::to<Vector3>([t] { return t ? t->localPosition() : Vector3{}; },
                               [t](Vector3 p) { if (t) t->setLocalPosition(p); }, end, duration,
                               targetOf(transform));
}

Tween UITweens::anchoredMove(RectTransform& rect, Vector2 end, float duration) {
    Ref<RectTransform> r(&rect);
    return Tweens::to<Vector2>([r] { return r ? r->anchoredPosition() : Vector2{}; },
                               [r](Vector2 p) { if (r) r->setAnchoredPosition(p); }, end, duration, targetOf(rect));
}

Tween UITweens::scale(Transform& transform, float end, float duration) {
    // Forwards to the Vector3 overload, so an end of 1.5 becomes (1.5, 1.5, 1.5) and the Ref guard
    // is written once.
    return scale(transform, Vector3{end, end, end}, duration);
}

Tween UITweens::scale(Transform& transform, Vector3 end, float duration) {
    Ref<Transform> t(&transform);
    return Tweens::to<Vector3>([t] { return t ? t->localScale() : Vector3{}; },
                               [t](Vector3 s) { if (t) t->setLocalScale(s); }, end, duration, targetOf(transform));
}

Tween UITweens::fillAmount(Image& image, float end, float duration) {
    Ref<Image> i(&image);
    // EndClamp::Unit limits the requested end, so asking for 1.4 animates to 1.
    return Tweens::toFloat([i] { return i ? i->fillAmount() : 0.0f; },
                           [i](float v) { if (i) i->setFillAmount(v); }, end, duration, targetOf(image),
                           EndClamp::Unit);
}

Tween UITweens::typeText(Text& text, std::string endText, float duration) {
    Ref<Text> t(&text);
    // The getter returns the text by value, so the tween does not depend on a string inside the
    // component.
    return Tweens::toText([t] { return t ? t->text() : std::string(); },
                          [t](std::string s) { if (t) t->setText(std::move(s)); }, std::move(endText), duration,
                          targetOf(text));
}

}  // namespace engine
