/*
 * Turns cell numbers into directions and back with row arithmetic, holding no state of its own.
 */
#include "gameplay/PuzzleGrid.h"

#include <stdexcept>
#include <string>

// Vertical steps add or subtract a row and test the board's edge: Up from 1 gives -2, hence -1.
// Horizontal steps test the column: Left from 3 fails because 3 % 3 is 0.
int PuzzleGrid::NeighborPosition(int positionIndex, uint8_t director) {
    if (positionIndex < 0 || positionIndex >= CellCount) return -1;
    switch (director) {
        case Up:
            return positionIndex - RowNum >= 0 ? positionIndex - RowNum : -1;
        case Down:
            return positionIndex + RowNum < CellCount ? positionIndex + RowNum : -1;
        case Left:
            return positionIndex % RowNum != 0 ? positionIndex - 1 : -1;
        default:
            return positionIndex % RowNum != RowNum - 1 ? positionIndex + 1 : -1;
    }
}

// Reads as the move from a to b: for 4 and 1, 4 == 1 + 3 gives Up.
uint8_t PuzzleGrid::GetDirector(int a, int b) {
    if (a == b + RowNum) return Up;
    if (a + RowNum == b) return Down;
    // Left and right only within one row: 2 -> 3 is a row break, not a move.
    if (a == b + 1 && a / RowNum == b / RowNum) return Left;
    if (a + 1 == b && a / RowNum == b / RowNum) return Right;
    throw std::invalid_argument("GetDirector 方向错误 " + std::to_string(a) + " " + std::to_string(b));
}

// Unlike NeighborPosition, which takes any other value as right, this rejects values above 3.
uint8_t PuzzleGrid::OppositeDirector(uint8_t director) {
    switch (director) {
        case Up:
            return Down;
        case Down:
            return Up;
        case Left:
            return Right;
        case Right:
            return Left;
        default:
            throw std::invalid_argument("OppositeDirector " + std::to_string(director));
    }
}
