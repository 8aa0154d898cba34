#pragma once
// Registers the layout components by type name (module "UI") with their
// field tables, for templates and scenes:
//   LayoutElement: ignoreLayout, minWidth, minHeight, preferredWidth,
//     preferredHeight, flexibleWidth, flexibleHeight, layoutPriority
//   HorizontalLayoutGroup / VerticalLayoutGroup: padding {left, right, top,
//     bottom}, childAlignment ("UpperLeft" ...), spacing, childForceExpandWidth,
//     childForceExpandHeight, childControlWidth, childControlHeight,
//     childScaleWidth, childScaleHeight, reverseArrangement
//   GridLayoutGroup: padding, childAlignment, cellSize, spacing, startCorner
//     (UpperLeft, UpperRight, LowerLeft, LowerRight), startAxis (Horizontal,
//     Vertical), constraint (Flexible, FixedColumnCount, FixedRowCount),
//     constraintCount
//   ContentSizeFitter: horizontalFit, verticalFit (Unconstrained, MinSize,
//     PreferredSize)
namespace engine {

void registerLayoutComponents();

}  // namespace engine
