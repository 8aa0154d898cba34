#pragma once
// Registers the event system and the controls by type name (module "UI")
// with their field tables, for templates and scenes:
//   EventSystem: pixelDragThreshold
//   Selectable / Button: interactable, transition (None, ColorTint), colors
//     {normalColor, highlightedColor, pressedColor, selectedColor,
//     disabledColor, colorMultiplier, fadeDuration}, navigation (None,
//     Automatic), targetGraphic (a reference to a graphic)
//   Toggle: the Selectable fields, isOn, graphic (the check mark)
//   InputField: the Selectable fields, text, characterLimit, contentType
//     (Standard, Alphanumeric), lineType (SingleLine, MultiLineNewline),
//     textComponent, placeholder
//   ScrollRect: content, viewport (references), horizontal, vertical,
//     movementType (Unrestricted, Elastic, Clamped), elasticity, inertia,
//     decelerationRate, scrollSensitivity
//   SnapCarousel, SnapCarouselItem: no fields (set up in code)
// Listeners (onClick, onValueChanged, ...) are added in code.
namespace engine {

void registerControlComponents();

}  // namespace engine
