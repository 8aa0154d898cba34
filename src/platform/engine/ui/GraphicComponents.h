#pragma once
// Registers the canvas and graphic components by type name ("Canvas",
// "CanvasScaler", "GraphicRaycaster", "CanvasGroup", "RectMask2D", "Image",
// "RawImage", "Text", "Shadow", "Outline") with their template fields, and the
// sprite/texture loaders of the catalogue. Call once at start-up.
//
// Template fields (all optional):
//   every graphic: color ("#RRGGBBAA" or {r,g,b,a}), raycastTarget,
//     raycastPadding [l, b, r, t], material ("Normal" | "Grey")
//   Image: sprite (address, or {"address", "subAsset"} for an atlas frame),
//     imageType (Simple | Sliced | Tiled | Filled), fillCenter, fillMethod
//     (Horizontal | Vertical | Radial90 | Radial180 | Radial360), fillOrigin,
//     fillAmount, fillClockwise, preserveAspect, pixelsPerUnitMultiplier
//   RawImage: texture (a PNG address), uvRect [x, y, w, h]
//   Text: text, font (a file path or catalogue address, or {"path", "faceIndex",
//     "boldPath"}), fontSize, fontStyle (Normal | Bold | Italic | BoldAndItalic),
//     alignment (UpperLeft ... LowerRight), horizontalOverflow (Wrap | Overflow),
//     verticalOverflow (Truncate | Overflow), resizeTextForBestFit,
//     resizeTextMinSize, resizeTextMaxSize, lineSpacing, supportRichText
//   Shadow / Outline: effectDistance [x, y], effectColor, useGraphicAlpha
//   Canvas: sortingOrder, overrideSorting
//   CanvasScaler: uiScaleMode (ConstantPixelSize | ScaleWithScreenSize),
//     referenceResolution [w, h], matchWidthOrHeight, referencePixelsPerUnit,
//     scaleFactor
//   CanvasGroup: alpha, interactable, blocksRaycasts, ignoreParentGroups
namespace engine {

class AssetCatalogue;

// `catalogue` gets the Sprite and Texture2D loaders (the global one when null).
void registerGraphicComponents(AssetCatalogue* catalogue = nullptr);

}  // namespace engine
