/*
 * Maps tiles to board cells by comparing rounded anchored positions with those recorded in the
 * constructor. GetPositionIndex and IsOK read the images directly, while GetImageIndex and the
 * neighbour lookups read a stored table, so RefreshAllImagePosition has to run after tiles move
 * and before those are asked.
 */
#include "gameplay/screens/PositionHelp.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

PositionHelp::PositionHelp(const Images& images, InGamePuzzlePanel* owner) : imageArray(images), panel(owner) {
    for (int i = 0; i < PuzzleGrid::CellCount; ++i) {
        engine::Image* image = imageArray[i].get();
        const engine::Vector2Int pos = image ? GetIntPos(*image->gameObject()->rectTransform()) : engine::Vector2Int{};
        positionIndexArray[i] = pos;
        rightIntPos[i] = pos;
    }
}

// Rounding makes exact comparison possible: a tile left at 199.9996 still counts as being at 200.
engine::Vector2Int PositionHelp::GetIntPos(const engine::RectTransform& rect) {
    const engine::Vector2 p = rect.anchoredPosition();
    return {engine::mathf::roundToInt(p.x), engine::mathf::roundToInt(p.y)};
}

int PositionHelp::GetCurPositionIndex(engine::Vector2Int pos) const {
    for (int p = 0; p < PuzzleGrid::CellCount; ++p)
        if (positionIndexArray[p] == pos) return p;
    return -1;
}

int PositionHelp::GetPositionIndex(int imageIndex) const {
    if (imageIndex < 0 || imageIndex >= PuzzleGrid::CellCount) return -1;
    engine::Image* image = imageArray[imageIndex].get();
    return image ? GetCurPositionIndex(GetIntPos(*image->gameObject()->rectTransform())) : -1;
}

bool PositionHelp::RefreshAllImagePosition() {
    bool all = true;
    for (int i = 0; i < PuzzleGrid::CellCount; ++i) {
        const int p = GetPositionIndex(i);
        // A tile between cells writes nothing, so after a false result the table may still hold
        // older entries.
        if (p >= 0)
            positionImageIndexArray[p] = i;
        else
            all = false;
    }
    return all;
}

int PositionHelp::GetNeighborImageIndex(int positionIndex, uint8_t director) const {
    return PuzzleBoardRules::NeighborImage(positionImageIndexArray, positionIndex, director);
}

int PositionHelp::GetImageIndex(int positionIndex) const {
    if (positionIndex < 0 || positionIndex >= PuzzleGrid::CellCount) return -1;
    return positionImageIndexArray[positionIndex];
}

bool PositionHelp::IsOK() const {
    for (int i = 0; i < PuzzleGrid::CellCount; ++i) {
        engine::Image* image = imageArray[i].get();
        // A missing image does not keep the board from counting as solved.
        if (!image) continue;
        const engine::Vector2Int pos = GetIntPos(*image->gameObject()->rectTransform());
        if (pos != rightIntPos[i]) return false;
    }
    return true;
}
