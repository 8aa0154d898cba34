// The sliding puzzle's rules without a screen: cell arithmetic, the moves
// possible, the move record's reduction, the shuffle, and (over many seeded
// shuffles) that undoing the reduced record always solves the board.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "gameplay/PuzzleGrid.h"
#include "gameplay/PuzzleMoveRecord.h"

namespace {

constexpr uint8_t U = PuzzleGrid::Up, D = PuzzleGrid::Down, L = PuzzleGrid::Left, R = PuzzleGrid::Right;

Step step(int image, uint8_t director) { return Step{static_cast<uint8_t>(image), director}; }

std::string describe(const std::list<Step>& steps) {
    std::string out;
    for (const Step& s : steps) out += std::to_string(s.imageIndex) + std::string(1, "UDLR"[s.director & 3]) + " ";
    return out;
}

// A board with the hole in `holeCell` (tile 0 swapped with the tile there).
PuzzleCells holeAt(int holeCell) {
    PuzzleCells cells = PuzzleBoardRules::Solved();
    std::swap(cells[0], cells[holeCell]);
    return cells;
}

// Undoes the record from the newest move the way the solve hint does;
// returns the number of moves undone, or -1 at the first that does not fit.
int undoAll(PuzzleCells& cells, PuzzleMoveRecord& record) {
    int undone = 0;
    while (!record.Empty()) {
        const Step s = record.GetLast();
        if (PuzzleBoardRules::UndoTargetOf(cells, s).image != PuzzleBoardRules::EmptyIndex) return -1;
        PuzzleBoardRules::Apply(cells, s);
        ++undone;
    }
    return undone;
}

TEST(PuzzleGridTest, NeighboursAndDirectionsBetweenCells) {
    struct Case {
        int cell;
        int up, down, left, right;
    };
    const Case cases[] = {
        {0, -1, 3, -1, 1}, {2, -1, 5, 1, -1}, {4, 1, 7, 3, 5}, {3, 0, 6, -1, 4}, {5, 2, 8, 4, -1}, {8, 5, -1, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        EXPECT_EQ(PuzzleGrid::UpPosition(c.cell), c.up);
        EXPECT_EQ(PuzzleGrid::DownPosition(c.cell), c.down);
        EXPECT_EQ(PuzzleGrid::LeftPosition(c.cell), c.left);
        EXPECT_EQ(PuzzleGrid::RightPosition(c.cell), c.right);
        // Any value above 3 means right.
        EXPECT_EQ(PuzzleGrid::NeighborPosition(c.cell, 7), c.right);
    }
    EXPECT_EQ(PuzzleGrid::NeighborPosition(-1, D), -1);
    EXPECT_EQ(PuzzleGrid::NeighborPosition(9, U), -1);

    // Direction from cell a to cell b.
    const std::tuple<int, int, uint8_t> moves[] = {{3, 0, U}, {4, 7, D}, {5, 4, L}, {0, 1, R}, {8, 5, U}, {7, 8, R}};
    for (auto [a, b, expected] : moves) EXPECT_EQ(PuzzleGrid::GetDirector(a, b), expected) << a << " -> " << b;
    const std::pair<int, int> notNeighbours[] = {{0, 2}, {0, 4}, {2, 3}, {3, 2}, {4, 4}};
    for (auto [a, b] : notNeighbours) {
        try {
            PuzzleGrid::GetDirector(a, b);
            ADD_FAILURE() << a << " -> " << b << " gave a direction";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), "GetDirector 方向错误 " + std::to_string(a) + " " + std::to_string(b));
        }
    }

    const std::pair<uint8_t, uint8_t> opposites[] = {{U, D}, {D, U}, {L, R}, {R, L}};
    for (auto [d, o] : opposites) EXPECT_EQ(PuzzleGrid::OppositeDirector(d), o);
    try {
        PuzzleGrid::OppositeDirector(4);
        ADD_FAILURE() << "4 has an opposite";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "OppositeDirector 4");
    }
}

TEST(PuzzleBoardRulesTest, MovesIntoTheHoleInTheirFixedOrder) {
    std::vector<Step> moves;
    // Corner, edge centre, centre: two, three, four tiles can move.
    PuzzleBoardRules::CanMoves(holeAt(0), moves);
    EXPECT_EQ(moves, (std::vector<Step>{step(3, U), step(1, L)}));
    PuzzleBoardRules::CanMoves(holeAt(7), moves);
    EXPECT_EQ(moves, (std::vector<Step>{step(4, D), step(6, R), step(8, L)}));
    PuzzleBoardRules::CanMoves(holeAt(4), moves);
    // Above moving down, below moving up, left moving right, right moving left.
    EXPECT_EQ(moves, (std::vector<Step>{step(1, D), step(7, U), step(3, R), step(5, L)}));

    // MoveOnce picks index k of that list with the range [0, count).
    for (int k = 0; k < 4; ++k) {
        PuzzleMoveRecord record;
        std::vector<std::pair<int32_t, int32_t>> asked;
        record.SetRandomRange([&](int32_t min, int32_t max) {
            asked.emplace_back(min, max);
            return k;
        });
        EXPECT_EQ(record.MoveOnce(holeAt(4)), moves[k]);
        EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}}));
        ASSERT_EQ(record.Count(), 1u);
        EXPECT_EQ(record.stepLinkledList.back(), moves[k]);
    }
}

TEST(PuzzleMoveRecordTest, ReduceStepRemovesMoveAndBackPairs) {
    struct Case {
        const char* name;
        std::list<Step> before, after;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"one move", {step(3, U)}, {step(3, U)}},
        {"move and back", {step(3, U), step(3, D)}, {}},
        {"left and right", {step(1, L), step(1, R)}, {}},
        {"pairs uncovered by a removal go too", {step(1, L), step(3, U), step(3, D), step(1, R)}, {}},
        {"only the cancelling pair", {step(1, L), step(2, L), step(2, R), step(5, U)}, {step(1, L), step(5, U)}},
        {"there and back and there", {step(3, U), step(3, D), step(3, U)}, {step(3, U)}},
        {"same tile, same way", {step(3, U), step(3, U)}, {step(3, U), step(3, U)}},
        {"same tile, a turn", {step(3, U), step(3, L)}, {step(3, U), step(3, L)}},
        {"other tile back", {step(3, U), step(4, D)}, {step(3, U), step(4, D)}},
        {"not adjacent", {step(3, U), step(1, L), step(3, D)}, {step(3, U), step(1, L), step(3, D)}},
    };
    for (const Case& c : cases) {
        PuzzleMoveRecord record;
        record.stepLinkledList = c.before;
        record.ReduceStep();
        EXPECT_EQ(record.stepLinkledList, c.after) << c.name << ": " << describe(record.stepLinkledList);
    }
}

TEST(PuzzleMoveRecordTest, ShuffleEndingSolvedRunsAnotherHundredMoves) {
    // Always the first candidate: from the solved board that is tile 3 up
    // and straight back down, so a block of 100 ends solved.
    PuzzleMoveRecord record;
    std::mt19937 random(5);
    int asked = 0;
    record.SetRandomRange([&](int32_t min, int32_t max) {
        if (asked++ < PuzzleMoveRecord::ShuffleBlock) return min;
        return std::uniform_int_distribution<int32_t>(min, max - 1)(random);
    });
    PuzzleCells cells = PuzzleBoardRules::Solved();
    std::vector<Step> reported;
    const int moves = record.Shuffle(cells, [&](const Step& s) { reported.push_back(s); });

    EXPECT_EQ(moves, 200);
    EXPECT_EQ(record.Count(), 200u);  // the record is not cleared between blocks
    EXPECT_EQ(reported.size(), 200u);
    EXPECT_EQ(reported[0], step(3, U));
    EXPECT_EQ(reported[1], step(3, D));
    EXPECT_FALSE(PuzzleBoardRules::IsSolved(cells));
    // The first block cancels out entirely.
    record.ReduceStep();
    EXPECT_LE(record.Count(), 100u);
}

TEST(PuzzleMoveRecordTest, SolvabilityOfBoards) {
    EXPECT_TRUE(PuzzleBoardRules::IsSolvable(PuzzleBoardRules::Solved()));
    EXPECT_TRUE(PuzzleBoardRules::IsSolvable(holeAt(1)));  // one move away
    PuzzleCells walked = {3, 1, 2, 4, 5, 0, 6, 7, 8};       // the hole went down and across
    EXPECT_TRUE(PuzzleBoardRules::IsSolvable(walked));
    EXPECT_FALSE(PuzzleBoardRules::IsSolvable(holeAt(8)));  // hole and tile 8 exchanged
    PuzzleCells swapped = PuzzleBoardRules::Solved();
    std::swap(swapped[1], swapped[2]);  // two tiles exchanged: never reachable
    EXPECT_FALSE(PuzzleBoardRules::IsSolvable(swapped));
    PuzzleCells doubled = PuzzleBoardRules::Solved();
    doubled[8] = 7;
    EXPECT_FALSE(PuzzleBoardRules::IsSolvable(doubled));
}

// Over many seeds: every shuffle is solvable and not solved, and undoing
// the reduced record (with the player's moves on top) solves it, never
// replaying more moves than were recorded.
TEST(PuzzleMoveRecordTest, EverySeededShuffleIsSolvedByUndoingItsRecord) {
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        PuzzleMoveRecord record;
        record.SetRandomRange(
            [&](int32_t min, int32_t max) { return std::uniform_int_distribution<int32_t>(min, max - 1)(random); });
        PuzzleCells cells = PuzzleBoardRules::Solved();
        const int moves = record.Shuffle(cells);
        ASSERT_GE(moves, 100);
        ASSERT_EQ(moves % 100, 0);
        ASSERT_FALSE(PuzzleBoardRules::IsSolved(cells));
        ASSERT_TRUE(PuzzleBoardRules::IsSolvable(cells));

        // Some player moves on top (recorded like accepted drops).
        const int playerMoves = static_cast<int>(seed % 7);
        std::vector<Step> possible;
        for (int i = 0; i < playerMoves; ++i) {
            PuzzleBoardRules::CanMoves(cells, possible);
            const Step s = possible[random() % possible.size()];
            PuzzleBoardRules::Apply(cells, s);
            record.StepRecord(s);
        }
        const size_t recorded = record.Count();
        record.ReduceStep();
        ASSERT_LE(record.Count(), recorded);
        // No cancelling neighbours are left.
        for (auto b = std::next(record.stepLinkledList.begin()); b != record.stepLinkledList.end(); ++b) {
            const Step& a = *std::prev(b);
            ASSERT_FALSE(a.imageIndex == b->imageIndex && b->director == PuzzleGrid::OppositeDirector(a.director));
        }
        const int undone = undoAll(cells, record);
        ASSERT_GE(undone, 0);
        ASSERT_LE(static_cast<size_t>(undone), recorded);
        ASSERT_TRUE(PuzzleBoardRules::IsSolved(cells));
    }
}

TEST(PuzzleMoveRecordTest, UndoOfAMoveThatDoesNotFitTheBoardIsRecognised) {
    // Hole in the centre: tile 1 (above it) got there by moving up, tile 3
    // (left of it) by moving left; undoing either meets the hole.
    PuzzleCells cells = holeAt(4);
    EXPECT_EQ(PuzzleBoardRules::UndoTargetOf(cells, step(1, U)).image, 0);
    EXPECT_EQ(PuzzleBoardRules::UndoTargetOf(cells, step(3, L)).image, 0);
    // Records that do not fit: no cell above tile 1, tile 5 above tile 8.
    const auto none = PuzzleBoardRules::UndoTargetOf(cells, step(1, D));
    EXPECT_EQ(none.position, 1);
    EXPECT_EQ(none.image, -1);
    const auto other = PuzzleBoardRules::UndoTargetOf(cells, step(8, D));
    EXPECT_EQ(other.position, 8);
    EXPECT_EQ(other.image, 5);
    EXPECT_EQ(PuzzleBoardRules::UndoTargetOf(cells, step(8, 9)).image, -1);  // no such direction
    PuzzleMoveRecord empty;
    EXPECT_THROW(empty.GetLast(), std::logic_error);
}

}  // namespace
