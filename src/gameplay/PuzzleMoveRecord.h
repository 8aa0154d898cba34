#pragma once
// The sliding puzzle's moves as rules over a board of cells, and the record of
// every move since a puzzle started (the shuffle's and the player's). The
// record always holds a way back to the solved board: undoing its moves from
// the newest to the oldest solves it, so a hint needs no search.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

#include "gameplay/PuzzleGrid.h"
#include "gameplay/PuzzleStep.h"

// cells[p] is the tile in cell p; tile t's home is cell t; tile 0 is the hole.
using PuzzleCells = std::array<int, PuzzleGrid::CellCount>;

class PuzzleBoardRules {
public:
    static constexpr int EmptyIndex = 0;

    static PuzzleCells Solved();
    static bool IsSolved(const PuzzleCells& cells);
    // The cell holding `imageIndex`; -1 when none does.
    static int PositionOf(const PuzzleCells& cells, int imageIndex);
    // Tile in the neighbour cell of `positionIndex` in `director`; -1 when no such cell.
    static int NeighborImage(const PuzzleCells& cells, int positionIndex, uint8_t director);
    // Moves possible now, in this order: the tile above the hole moving down,
    // below it moving up, left of it moving right, right of it moving left.
    static void CanMoves(const PuzzleCells& cells, std::vector<Step>& out);
    // Swaps the moved tile with the hole (the caller checked the move).
    static void Apply(PuzzleCells& cells, const Step& step);
    // True when moves can bring the board back to solved: it holds each tile
    // once and the eight tiles' inversions are even (the hole may be anywhere).
    static bool IsSolvable(const PuzzleCells& cells);

    // What undoing `step` meets: the moved tile's cell and the tile in the
    // neighbour cell opposite to its direction (-1 when either is missing).
    // The undo fits the board only when that tile is the hole.
    struct UndoTarget {
        int position = -1;
        int image = -1;
    };
    static UndoTarget UndoTargetOf(const PuzzleCells& cells, const Step& step);
};

class PuzzleMoveRecord {
public:
    static constexpr int ShuffleBlock = 100;
    // Integer range [min, max) (the engine's, unless replaced for tests).
    using RandomRange = std::function<int32_t(int32_t, int32_t)>;

    // All moves since the puzzle started, oldest first.
    std::list<Step> stepLinkledList;
    // Scratch list of the moves possible now.
    std::vector<Step> canMoveIndexList;

    PuzzleMoveRecord();

    void Clear() { stepLinkledList.clear(); }
    void StepRecord(const Step& step) { stepLinkledList.push_back(step); }
    // Removes and returns the newest move; the record must not be empty.
    Step GetLast();
    size_t Count() const { return stepLinkledList.size(); }
    bool Empty() const { return stepLinkledList.empty(); }

    // Picks one legal move uniformly, records and returns it (not applied).
    Step MoveOnce(const PuzzleCells& cells);
    // Removes adjacent move-and-back pairs (same tile, opposite directions),
    // starting again from the newest move after each removal.
    void ReduceStep();
    // Blocks of ShuffleBlock random moves until the board is not solved; each
    // move is applied to `cells` and then reported to `onMove`. The record
    // is not cleared between blocks. Returns the number of moves made.
    int Shuffle(PuzzleCells& cells, const std::function<void(const Step&)>& onMove = {});

    void SetRandomRange(RandomRange range) { randomRange_ = std::move(range); }

private:
    RandomRange randomRange_;
};
