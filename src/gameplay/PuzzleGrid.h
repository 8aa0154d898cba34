#pragma once
// Cell arithmetic of the 3 x 3 puzzle. Cells are numbered 0 to 8 row by row,
// row 0 at the top. Directions are bytes: 0 up, 1 down, 2 left, 3 right.
#include <array>
#include <cstdint>

class PuzzleGrid {
public:
    static constexpr int RowNum = 3;
    static constexpr int CellCount = RowNum * RowNum;

    static constexpr uint8_t Up = 0;
    static constexpr uint8_t Down = 1;
    static constexpr uint8_t Left = 2;
    static constexpr uint8_t Right = 3;

    // The neighbour cell of `positionIndex` in `director` (0 up, 1 down,
    // 2 left, any other value right); -1 when there is none.
    static int NeighborPosition(int positionIndex, uint8_t director);
    static int UpPosition(int positionIndex) { return NeighborPosition(positionIndex, Up); }
    static int DownPosition(int positionIndex) { return NeighborPosition(positionIndex, Down); }
    static int LeftPosition(int positionIndex) { return NeighborPosition(positionIndex, Left); }
    static int RightPosition(int positionIndex) { return NeighborPosition(positionIndex, Right); }

    // The direction from cell a to its neighbour cell b. Throws
    // std::invalid_argument "GetDirector 方向错误 a b" when they are not neighbours.
    static uint8_t GetDirector(int aPositionIndex, int bPositionIndex);
    // Throws std::invalid_argument "OppositeDirector d" above 3.
    static uint8_t OppositeDirector(uint8_t director);
};
