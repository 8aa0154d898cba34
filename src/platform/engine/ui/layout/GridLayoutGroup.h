#pragma once
// Children in a grid of equal cells (anchored top-left, size cellSize).
// Columns: flexible = max(1, floor((width - padding.horizontal + spacing.x +
// 0.001) / (cell.x + spacing.x))); fixed column count = constraintCount, rows
// = ceil(children / count - 0.001); fixed row count the other way round.
// Child i sits at i mod (cells per main axis), i div (cells per main axis)
// along the start axis, mirrored from the start corner; the whole block is
// placed inside the padding by the child alignment.
#include <string>

#include "engine/math/Vector.h"
#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    std::string typeName() const override { return "GridLayoutGroup"; }

    Corner startCorner() const { return startCorner_; }
    void setStartCorner(Corner v) { setProperty(startCorner_, v); }
    Axis startAxis() const { return startAxis_; }
    void setStartAxis(Axis v) { setProperty(startAxis_, v); }
    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 v) { setProperty(cellSize_, v); }
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 v) { setProperty(spacing_, v); }
    Constraint constraint() const { return constraint_; }
    void setConstraint(Constraint v) { setProperty(constraint_, v); }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void setConstraintCount(int v) { setProperty(constraintCount_, v < 1 ? 1 : v); }

    void calculateLayoutInputHorizontal() override;
    void calculateLayoutInputVertical() override;
    void setLayoutHorizontal() override { setCellsAlongAxis(0); }
    void setLayoutVertical() override { setCellsAlongAxis(1); }

    // Columns the flexible constraint fits into `width`.
    int flexibleColumnCount(float width) const;

private:
    void setCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
