#pragma once
// The puzzle's grid over its nine tile images: each cell's coordinates are
// its tile's anchored position in the solved layout, rounded (halves to
// even); a tile is in the cell whose coordinates its rounded anchored
// position equals. Cells are numbered row by row from the top-left.
#include <array>
#include <cstdint>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "gameplay/PuzzleGrid.h"
#include "gameplay/PuzzleMoveRecord.h"

class InGamePuzzlePanel;

class PositionHelp {
public:
    static constexpr int RowNum = PuzzleGrid::RowNum;
    using Images = std::array<engine::Ref<engine::Image>, PuzzleGrid::CellCount>;

    std::array<engine::Vector2Int, PuzzleGrid::CellCount> positionIndexArray{};
    // The tile now in cell p.
    PuzzleCells positionImageIndexArray = PuzzleBoardRules::Solved();
    // Each tile's home coordinates, by tile index.
    std::array<engine::Vector2Int, PuzzleGrid::CellCount> rightIntPos{};
    Images imageArray;
    InGamePuzzlePanel* panel = nullptr;

    // Takes the tiles in their solved layout.
    PositionHelp(const Images& images, InGamePuzzlePanel* owner);

    static engine::Vector2Int GetIntPos(const engine::RectTransform& rect);
    // The cell with these coordinates (the first equal entry); -1 when none.
    int GetCurPositionIndex(engine::Vector2Int pos) const;
    // The cell tile `imageIndex` is in now, from its position; -1 when none.
    int GetPositionIndex(int imageIndex) const;
    // Re-reads every tile's cell; false when some tile is in no cell.
    bool RefreshAllImagePosition();
    int GetUpImageIndex(int positionIndex) const { return GetNeighborImageIndex(positionIndex, PuzzleGrid::Up); }
    int GetDownImageIndex(int positionIndex) const { return GetNeighborImageIndex(positionIndex, PuzzleGrid::Down); }
    int GetLeftImageIndex(int positionIndex) const { return GetNeighborImageIndex(positionIndex, PuzzleGrid::Left); }
    int GetRightImageIndex(int positionIndex) const { return GetNeighborImageIndex(positionIndex, PuzzleGrid::Right); }
    // The tile in the neighbour cell (0 up, 1 down, 2 left, other right); -1 when no such cell.
    int GetNeighborImageIndex(int positionIndex, uint8_t director) const;
    int GetImageIndex(int positionIndex) const;
    // Every tile at its home coordinates.
    bool IsOK() const;
    static uint8_t GetDirector(int aPositionIndex, int bPositionIndex) {
        return PuzzleGrid::GetDirector(aPositionIndex, bPositionIndex);
    }
    static uint8_t OppositeDirector(uint8_t director) { return PuzzleGrid::OppositeDirector(director); }
};
