/*
 * Connects the UI controls to text data. The specializations at the top name the members of the
 * colour block and the values of the enums, the two helper templates build reference fields and
 * the fields shared by selectable controls, and the registration function attaches the resulting
 * tables to the component types. In the fields written out here, reading decodes Json into a
 * temporary and passes it to the component's setter, while writing wraps the getter's result and
 * encodes it. Fields are bound in a deliberate order where one setter depends on what another has
 * stored.
 */
#include "engine/ui/controls/ControlComponents.h"

#include "engine/prefab/ComponentFields.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/SnapCarousel.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"

// The strings are the keys used in the data and are independent of the member names, so changing a
// string cuts off documents that already use it.
template <>
struct engine::RecordDescription<engine::ColorBlock> {
    static void describe(engine::RecordType<engine::ColorBlock>& t) {
        using C = engine::ColorBlock;
        t.field("normalColor", &C::normalColor);
        t.field("highlightedColor", &C::highlightedColor);
        t.field("pressedColor", &C::pressedColor);
        t.field("selectedColor", &C::selectedColor);
        t.field("disabledColor", &C::disabledColor);
        t.field("colorMultiplier", &C::colorMultiplier);
        t.field("fadeDuration", &C::fadeDuration);
    }
};
// Each enum value is paired with its text form. A value added to the enum needs an entry here
// before data can name it.
template <>
struct engine::EnumBinding<engine::Selectable::Transition> {
    using T = engine::Selectable::Transition;
    static constexpr engine::EnumEntry<T> entries[] = {{"None", T::None}, {"ColorTint", T::ColorTint}};
};
template <>
struct engine::EnumBinding<engine::Selectable::Navigation> {
    using N = engine::Selectable::Navigation;
    static constexpr engine::EnumEntry<N> entries[] = {{"None", N::None}, {"Automatic", N::Automatic}};
};
template <>
struct engine::EnumBinding<engine::ScrollRect::MovementType> {
    using M = engine::ScrollRect::MovementType;
    static constexpr engine::EnumEntry<M> entries[] = {
        {"Unrestricted", M::Unrestricted}, {"Elastic", M::Elastic}, {"Clamped", M::Clamped}};
};
template <>
struct engine::EnumBinding<engine::InputFieldRules::ContentType> {
    using C = engine::InputFieldRules::ContentType;
    static constexpr engine::EnumEntry<C> entries[] = {{"Standard", C::Standard}, {"Alphanumeric", C::Alphanumeric}};
};
template <>
struct engine::EnumBinding<engine::InputFieldRules::LineType> {
    using L = engine::InputFieldRules::LineType;
    static constexpr engine::EnumEntry<L> entries[] = {{"SingleLine", L::SingleLine},
                                                      {"MultiLineNewline", L::MultiLineNewline}};
};

namespace engine {
namespace {

// A reference field read through a Ref and handed to a setter taking a pointer.
template <class T, class Target>
void bindRef(RecordType<T>& t, std::string name, Target* (T::*getter)() const, void (T::*setter)(Target*)) {
    // Both lambdas capture the member pointers by value, so the field stays usable after bindRef
    // has returned.
    t.custom(
        std::move(name),
        [setter](const Json& j, T& obj, BindContext& ctx) {
            Ref<Target> r;
            // The Ref lives only for this call. The setter gets the pointer it yields at this
            // moment, so later changes to the Ref play no part.
            ValueCodec<Ref<Target>>::read(j, r, ctx);
            (obj.*setter)(r.get());
        },
        [getter](const T& obj, BindContext& ctx) {
            // The getter returns a raw pointer, which is wrapped again because the codec used here
            // works on Ref.
            return ValueCodec<Ref<Target>>::write(Ref<Target>((obj.*getter)()), ctx);
        });
}

// Adds the Selectable fields to the table of T. It is a template because each control has a table
// typed by its own class, so the shared fields are bound anew for every control instead of being
// looked up in a base table.
template <class T>
void describeSelectable(RecordType<T>& t) {
    using S = Selectable;
    bindProperty(t, "interactable", &S::interactable, &S::setInteractable);
    bindProperty(t, "transition", &S::transition, &S::setTransition);
    t.custom(
        "colors",
        [](const Json& j, T& obj, BindContext& ctx) {
            // Starts from the component's current colours, so a member that the codec leaves alone
            // keeps its value. The block then goes to setColors as a whole, which runs that setter
            // once and not once per colour.
            ColorBlock c = obj.colors();
            ValueCodec<ColorBlock>::read(j, c, ctx);
            obj.setColors(c);
        },
        [](const T& obj, BindContext& ctx) { return ValueCodec<ColorBlock>::write(obj.colors(), ctx); });
    bindProperty(t, "navigation", &S::navigation, &S::setNavigation);
    t.custom(
        "targetGraphic",
        [](const Json& j, T& obj, BindContext& ctx) {
            Ref<Graphic> r;
            ValueCodec<Ref<Graphic>>::read(j, r, ctx);
            obj.setTargetGraphic(r.get());
        },
        [](const T& obj, BindContext& ctx) {
            return ValueCodec<Ref<Graphic>>::write(Ref<Graphic>(obj.targetGraphic()), ctx);
        });
}

}  // namespace

// Fills the global registry, so it has to run before data that names these types is loaded. A type
// is first added under its module and name, then given a callback that fills its field table.
void registerControlComponents() {
    auto& registry = ComponentRegistry::global();
    registry.add<EventSystem>("UI", "EventSystem");
    registerComponentFields<EventSystem>([](RecordType<EventSystem>& t) {
        bindProperty(t, "pixelDragThreshold", &EventSystem::pixelDragThreshold, &EventSystem::setPixelDragThreshold);
    });
    registry.add<Selectable>("UI", "Selectable");
    registerComponentFields<Selectable>([](RecordType<Selectable>& t) { describeSelectable(t); });
    registry.add<Button>("UI", "Button");
    // Button binds nothing of its own, so its table is the same as that of Selectable.
    registerComponentFields<Button>([](RecordType<Button>& t) { describeSelectable(t); });
    registry.add<Toggle>("UI", "Toggle");
    registerComponentFields<Toggle>([](RecordType<Toggle>& t) {
        describeSelectable(t);
        // isOn is bound to setIsOnWithoutNotify, whereas the input field's text below goes through
        // setText, which invokes onValueChanged.
        bindProperty(t, "isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify);
        bindRef<Toggle, Graphic>(t, "graphic", &Toggle::graphic, &Toggle::setGraphic);
    });
    registry.add<InputField>("UI", "InputField");
    registerComponentFields<InputField>([](RecordType<InputField>& t) {
        using F = InputField;
        describeSelectable(t);
        // Rules before the text, so a text in the same document obeys them.
        bindProperty(t, "characterLimit", &F::characterLimit, &F::setCharacterLimit);
        bindProperty(t, "contentType", &F::contentType, &F::setContentType);
        bindProperty(t, "lineType", &F::lineType, &F::setLineType);
        // With a characterLimit of 3 in the same document, "abcdef" is stored as "abc" in one
        // step. Bound before the limit, the text would be stored whole and then cut, which invokes
        // onValueChanged twice.
        bindProperty(t, "text", &F::text, &F::setText);
        // Both setters refresh the label, so the text loaded above shows up in the text component
        // and decides whether the placeholder is enabled.
        bindRef<F, Text>(t, "textComponent", &F::textComponent, &F::setTextComponent);
        bindRef<F, Graphic>(t, "placeholder", &F::placeholder, &F::setPlaceholder);
    });
    registry.add<ScrollRect>("UI", "ScrollRect");
    registerComponentFields<ScrollRect>([](RecordType<ScrollRect>& t) {
        using R = ScrollRect;
        bindRef<R, RectTransform>(t, "content", &R::content, &R::setContent);
        // This reference may be left out: the scroll rect then uses its own rectangle as the view.
        bindRef<R, RectTransform>(t, "viewport", &R::viewport, &R::setViewport);
        bindProperty(t, "horizontal", &R::horizontal, &R::setHorizontal);
        bindProperty(t, "vertical", &R::vertical, &R::setVertical);
        bindProperty(t, "movementType", &R::movementType, &R::setMovementType);
        bindProperty(t, "elasticity", &R::elasticity, &R::setElasticity);
        bindProperty(t, "inertia", &R::inertia, &R::setInertia);
        bindProperty(t, "decelerationRate", &R::decelerationRate, &R::setDecelerationRate);
        bindProperty(t, "scrollSensitivity", &R::scrollSensitivity, &R::setScrollSensitivity);
    });
    registry.add<SnapCarousel>("UI", "SnapCarousel");
    registry.add<SnapCarouselItem>("UI", "SnapCarouselItem");
}

}  // namespace engine
