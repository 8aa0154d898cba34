/*
 * Measures and places a grid of equal cells. The horizontal input comes from the child count and
 * the constraint alone; the vertical input of a flexible grid also needs the rectangle's width to
 * know how many columns fit, so the width has to be settled first. setCellsAlongAxis then sizes
 * the children in the horizontal step and positions them on both axes in the vertical step.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine {
namespace {
int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

int GridLayoutGroup::flexibleColumnCount(float width) const {
    // A step of zero or less cannot be divided by, so the columns count as unlimited;
    // calculateLayoutInputVertical turns INT_MAX into a single row.
    if (cellSize_.x + spacing_.x <= 0) return INT_MAX;
    // n cells have only n - 1 gaps, hence the added spacing. Width 320, no padding, cell 100 and
    // spacing 10 give 330.001 / 110, so 3 columns; the 0.001 absorbs rounding when cells fit
    // exactly.
    return std::max(1, floorToInt((width - padding().horizontal() + spacing_.x + 0.001f) / (cellSize_.x + spacing_.x)));
}

void GridLayoutGroup::calculateLayoutInputHorizontal() {
    LayoutGroup::calculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // 7 children in 3 rows give ceil(2.333 - 0.001) = 3 columns; the 0.001 keeps a quotient
        // just above a whole number from rounding up.
        minColumns = preferredColumns = ceilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children give ceil(3.16) = 4 columns.
        preferredColumns = ceilToInt(std::sqrt(static_cast<float>(count)));
    }
    float pad = static_cast<float>(padding().horizontal());
    setLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::calculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = ceilToInt(count / static_cast<float>(constraintCount_) - 0.001f);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        int columns = flexibleColumnCount(rect().rect().width);
        minRows = columns == INT_MAX ? (count > 0 ? 1 : 0) : ceilToInt(count / static_cast<float>(columns));
    }
    float minSpace = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    setLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::setCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes only; positions need both axes and are set in the vertical step.
        for (RectTransform* child : children) {
            // With both anchors at one point, sizeDelta is the child's actual size.
            child->setAnchorMin({0, 1});
            child->setAnchorMax({0, 1});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    // std::clamp below needs an upper bound of at least 1, so an empty grid stops here.
    if (count == 0) return;
    Rect r = rect().rect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = flexibleColumnCount(r.width);
        if (cellSize_.y + spacing_.y <= 0)
            cellCountY = INT_MAX;
        else
            cellCountY = std::max(1, floorToInt((r.height - padding().vertical() + spacing_.y + 0.001f) /
                                                (cellSize_.y + spacing_.y)));
    }
    // The corner's value holds two flags, right in the low bit and lower in the next: LowerLeft =
    // 2 gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Trimmed to the cells in use, so the alignment acts on the occupied block: 2 children
        // with room for 5 columns and 4 rows make a block of 2 by 1.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, ceilToInt(count / static_cast<float>(cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, ceilToInt(count / static_cast<float>(cellsPerMainAxis)));
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vector2 start{startOffset(0, required.x), startOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied block: with 3 columns, px 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        setChildAlongAxis(*children[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x, 1);
        setChildAlongAxis(*children[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y, 1);
    }
}

}  // namespace engine
