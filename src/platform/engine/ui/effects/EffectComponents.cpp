/*
 * Ties two mesh effects to type names and named fields, so that data can create and fill them.
 * Each field is bound to the component's getter and setter, so the clamping and dirty marking in
 * the setters also hold for bound values.
 */
#include "engine/ui/effects/EffectComponents.h"

#include "engine/prefab/ComponentFields.h"
#include "engine/ui/effects/UIShineEffect.h"
#include "engine/ui/effects/UITransitionEffect.h"

// Stands before the mode binding that relies on it, because a specialisation must be declared
// before its first implicit use. A new Mode value needs an entry here to have a name in data.
template <>
struct engine::EnumBinding<engine::UITransitionEffect::Mode> {
    using M = engine::UITransitionEffect::Mode;
    static constexpr engine::EnumEntry<M> entries[] = {{"Wipe", M::Wipe}, {"Fade", M::Fade}};
};

namespace engine {

void registerEffectComponents() {
    auto& registry = ComponentRegistry::global();
    registry.add<UITransitionEffect>("UI", "UITransitionEffect");
    registerComponentFields<UITransitionEffect>([](RecordType<UITransitionEffect>& t) {
        using E = UITransitionEffect;
        bindProperty(t, "effectFactor", &E::effectFactor, &E::setEffectFactor);
        bindProperty(t, "mode", &E::mode, &E::setMode);
        bindProperty(t, "softness", &E::softness, &E::setSoftness);
        bindProperty(t, "angle", &E::angle, &E::setAngle);
        bindProperty(t, "passRayOnHidden", &E::passRayOnHidden, &E::setPassRayOnHidden);
    });
    registry.add<UIShineEffect>("UI", "UIShineEffect");
    registerComponentFields<UIShineEffect>([](RecordType<UIShineEffect>& t) {
        using E = UIShineEffect;
        bindProperty(t, "effectFactor", &E::effectFactor, &E::setEffectFactor);
        bindProperty(t, "width", &E::width, &E::setWidth);
        bindProperty(t, "rotation", &E::rotation, &E::setRotation);
        bindProperty(t, "brightness", &E::brightness, &E::setBrightness);
    });
}

}  // namespace engine
