/*
 * Works out sliding moves on a board array and keeps the history that leads back to the solved
 * state. PuzzleBoardRules is stateless and finds tiles by searching the array, while
 * PuzzleMoveRecord stores the steps. MoveOnce records a step without touching the board, so its
 * caller has to apply that step before asking for the next; Shuffle does this in a loop. An
 * unapplied or unrecorded move would break the way back.
 */
#include "gameplay/PuzzleMoveRecord.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/math/Random.h"

PuzzleCells PuzzleBoardRules::Solved() {
    PuzzleCells cells{};
    for (int p = 0; p < PuzzleGrid::CellCount; ++p) cells[p] = p;
    return cells;
}

bool PuzzleBoardRules::IsSolved(const PuzzleCells& cells) { return cells == Solved(); }

int PuzzleBoardRules::PositionOf(const PuzzleCells& cells, int imageIndex) {
    auto it = std::find(cells.begin(), cells.end(), imageIndex);
    return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
}

int PuzzleBoardRules::NeighborImage(const PuzzleCells& cells, int positionIndex, uint8_t director) {
    int p = PuzzleGrid::NeighborPosition(positionIndex, director);
    return p < 0 ? -1 : cells[p];
}

// Looks outward from the hole and stores the opposite direction, since the tile travels towards
// the hole. On the solved board the hole is in cell 0, giving tile 3 moving up, then tile 1 moving
// left.
void PuzzleBoardRules::CanMoves(const PuzzleCells& cells, std::vector<Step>& out) {
    out.clear();
    const int hole = PositionOf(cells, EmptyIndex);
    if (hole < 0) return;
    auto add = [&](uint8_t side, uint8_t towardsHole) {
        int image = NeighborImage(cells, hole, side);
        if (image >= 0) out.push_back(Step{static_cast<uint8_t>(image), towardsHole});
    };
    add(PuzzleGrid::Up, PuzzleGrid::Down);
    add(PuzzleGrid::Down, PuzzleGrid::Up);
    add(PuzzleGrid::Left, PuzzleGrid::Right);
    add(PuzzleGrid::Right, PuzzleGrid::Left);
}

// Both cells are looked up before anything changes, so a throw leaves the board as it was.
void PuzzleBoardRules::Apply(PuzzleCells& cells, const Step& step) {
    const int from = PositionOf(cells, step.imageIndex);
    const int hole = PositionOf(cells, EmptyIndex);
    if (from < 0 || hole < 0) throw std::invalid_argument("PuzzleBoardRules.Apply: tile or hole not on the board");
    std::swap(cells[from], cells[hole]);
}

bool PuzzleBoardRules::IsSolvable(const PuzzleCells& cells) {
    PuzzleCells sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    // Rejects duplicates and foreign values, which the inversion count alone would not notice.
    if (sorted != Solved()) return false;
    // With three columns a horizontal move keeps the tiles' reading order and
    // a vertical one passes a tile over two others, so every move keeps the
    // parity of the inversions among the eight tiles; solved has none.
    int inversions = 0;
    // The hole is skipped. From solved, moving tile 3 up gives 3 1 2 0 4 and so on, with two
    // inversions, which is even; merely swapping tiles 1 and 2 gives one, so that board is
    // unsolvable.
    for (int i = 0; i < PuzzleGrid::CellCount; ++i)
        for (int j = i + 1; j < PuzzleGrid::CellCount; ++j)
            if (cells[i] != EmptyIndex && cells[j] != EmptyIndex && cells[i] > cells[j]) ++inversions;
    return inversions % 2 == 0;
}

PuzzleBoardRules::UndoTarget PuzzleBoardRules::UndoTargetOf(const PuzzleCells& cells, const Step& step) {
    UndoTarget target;
    target.position = PositionOf(cells, step.imageIndex);
    // The direction is checked first because OppositeDirector throws above 3.
    if (target.position < 0 || step.director > PuzzleGrid::Right) return target;
    // After tile 3 moved up into cell 0, the cell below it is 3; finding tile 0 there means the
    // step can be undone.
    target.image = NeighborImage(cells, target.position, PuzzleGrid::OppositeDirector(step.director));
    return target;
}

PuzzleMoveRecord::PuzzleMoveRecord() : randomRange_([](int32_t min, int32_t max) { return engine::Random::range(min, max); }) {
    // The hole has at most four neighbours, so the list need not grow.
    canMoveIndexList.reserve(4);
}

Step PuzzleMoveRecord::GetLast() {
    if (stepLinkledList.empty()) throw std::logic_error("PuzzleMoveRecord.GetLast: the record is empty");
    Step last = stepLinkledList.back();
    stepLinkledList.pop_back();
    return last;
}

Step PuzzleMoveRecord::MoveOnce(const PuzzleCells& cells) {
    // Refills the shared scratch list, so its earlier contents are lost on each call.
    PuzzleBoardRules::CanMoves(cells, canMoveIndexList);
    if (canMoveIndexList.empty()) throw std::logic_error("PuzzleMoveRecord.MoveOnce: the board has no hole");
    // The upper bound is exclusive, so the size itself is passed: two moves give 0 or 1.
    int32_t k = randomRange_(0, static_cast<int32_t>(canMoveIndexList.size()));
    // A replaced generator answering outside the range would index past the list.
    k = std::clamp<int32_t>(k, 0, static_cast<int32_t>(canMoveIndexList.size()) - 1);
    Step step = canMoveIndexList[static_cast<size_t>(k)];
    StepRecord(step);
    return step;
}

// A move followed by its reverse leaves the board unchanged, so dropping both keeps the way back
// valid. Removal can bring a new pair together: 3 up, 4 left, 4 right, 3 down first loses the
// middle two, then the outer two.
void PuzzleMoveRecord::ReduceStep() {
    auto cancels = [](const Step& a, const Step& b) {
        return a.imageIndex == b.imageIndex && a.director <= PuzzleGrid::Right &&
               b.director == PuzzleGrid::OppositeDirector(a.director);
    };
    bool removed = true;
    while (removed && stepLinkledList.size() >= 2) {
        removed = false;
        // From the newest pair (older a, newer b) backwards.
        for (auto b = std::prev(stepLinkledList.end()); b != stepLinkledList.begin(); --b) {
            auto a = std::prev(b);
            if (cancels(*a, *b)) {
                stepLinkledList.erase(b);
                stepLinkledList.erase(a);
                removed = true;
                // Both iterators are invalid after the erasures, so the scan restarts from the
                // end.
                break;
            }
        }
    }
}

int PuzzleMoveRecord::Shuffle(PuzzleCells& cells, const std::function<void(const Step&)>& onMove) {
    int moves = 0;
    do {
        for (int i = 0; i < ShuffleBlock; ++i) {
            Step step = MoveOnce(cells);
            // Applied before the next MoveOnce, which reads the hole's place from cells.
            PuzzleBoardRules::Apply(cells, step);
            if (onMove) onMove(step);
            ++moves;
        }
    } while (PuzzleBoardRules::IsSolved(cells));
    return moves;
}
