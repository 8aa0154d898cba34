#pragma once
// One move of the sliding puzzle: the tile that moved and the direction it
// travelled (PuzzleGrid's directions: 0 up, 1 down, 2 left, 3 right).
#include <cstdint>

struct Step {
    uint8_t imageIndex = 0;
    uint8_t director = 0;

    bool operator==(const Step&) const = default;
};
