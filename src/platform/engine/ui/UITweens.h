#pragma once
// Tweens of UI components, thin wrappers over engine/tween. The tween's
// target is the animated component (Tweens::kill(&component) stops them) and
// it is killed once the component is destroyed.
#include <string>

#include "engine/math/Vector.h"
#include "engine/tween/Tweens.h"

namespace engine {

class CanvasGroup;
class Component;
class Graphic;
class Image;
class RectTransform;
class Text;
class Transform;

class UITweens {
public:
    // Identity = the component, alive while a Ref to it reads as present.
    static TweenTarget targetOf(Component& component);

    // Alpha of the graphic's colour only.
    static Tween fade(Graphic& graphic, float endAlpha, float duration);
    static Tween fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween move(Transform& transform, Vector3 end, float duration);
    static Tween localMove(Transform& transform, Vector3 end, float duration);
    static Tween anchoredMove(RectTransform& rect, Vector2 end, float duration);
    // All three axes to `end`.
    static Tween scale(Transform& transform, float end, float duration);
    static Tween scale(Transform& transform, Vector3 end, float duration);
    // End clamped to [0, 1].
    static Tween fillAmount(Image& image, float end, float duration);
    // Typed text (rich-text tags kept, not counted).
    static Tween typeText(Text& text, std::string endText, float duration);
};

}  // namespace engine
