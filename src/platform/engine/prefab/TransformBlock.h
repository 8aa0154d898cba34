#pragma once
// The "transform" and "rectTransform" blocks of template objects. Only the
// keys present change anything, so the same readers apply overrides to
// nested prefab instances.
//   "transform":     {"localPosition": [x, y(, z)], "localRotation": zDegrees | [x, y, z],
//                     "localEulerAngles": [x, y, z], "localScale": [x, y(, z)] | s}
//   "rectTransform": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta": [x, y],
//                     "localScale", "localRotation", "localEulerAngles" as above}
// Vectors are arrays or {"x", "y", "z"} objects; a missing z is 0 for
// positions and 1 for scales.
#include "engine/binding/BindContext.h"

namespace engine {

class RectTransform;
class Transform;

void readTransformBlock(const Json& j, Transform& transform, BindContext& ctx);
void readRectTransformBlock(const Json& j, RectTransform& rect, BindContext& ctx);

}  // namespace engine
