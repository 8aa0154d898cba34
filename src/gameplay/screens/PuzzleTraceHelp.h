#pragma once
// The puzzle panel's move record (PuzzleMoveRecord) plus the solve: undoing
// the reduced record from the newest move to the oldest, animated or at once.
#include "engine/core/Routine.h"
#include "gameplay/PuzzleMoveRecord.h"

class InGamePuzzlePanel;

class PuzzleTraceHelp : public PuzzleMoveRecord {
public:
    // Seconds per replayed move.
    static constexpr float AnimationTime = 0.3f;
    static constexpr const char* MismatchLog = "InGamePuzzlePanel restore trace mismatch image=";
    static constexpr const char* IncompleteLog = "InGamePuzzlePanel restore incomplete, snap to solved";

    InGamePuzzlePanel* panel = nullptr;
    // Moves the last Restore replayed.
    int restoredMoveCount = 0;

    explicit PuzzleTraceHelp(InGamePuzzlePanel* owner = nullptr) : panel(owner) {}

    using PuzzleMoveRecord::MoveOnce;
    // One random legal move on the panel's board, recorded (not carried out).
    Step MoveOnce();

    // Frame routine on the panel: reduces the record, then undoes it move by
    // move (AnimationTime each with animation, at once without). A move that
    // does not fit the board drops the rest; a board left unsolved is snapped
    // to solved.
    engine::Routine Restore(bool withAnimation);
};
