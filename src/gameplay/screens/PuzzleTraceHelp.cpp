/*
 * Draws random moves for the panel's board and plays the recorded ones backwards. Restore takes
 * steps from the inherited record, looks up where each tile now lies in the panel's PositionHelp,
 * checks that the reverse of the step leads into the hole, and swaps the two images' transforms.
 * The grid is refreshed after each swap, before the next step is checked against it.
 */
#include "gameplay/screens/PuzzleTraceHelp.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "gameplay/screens/InGamePuzzlePanel.h"

Step PuzzleTraceHelp::MoveOnce() { return MoveOnce(panel->positionHelp->positionImageIndexArray); }

engine::Routine PuzzleTraceHelp::Restore(bool withAnimation) {
    restoredMoveCount = 0;
    ReduceStep();
    PositionHelp& grid = *panel->positionHelp;
    while (!Empty()) {
        const Step s = GetLast();
        const int p = grid.GetPositionIndex(s.imageIndex);
        // A tile that was moved Right has to go back Left, so its left neighbour must be the hole.
        // A tile not found on the grid, or a director beyond Right, gives -1 and is handled as a
        // mismatch.
        const int m = (p < 0 || s.director > PuzzleGrid::Right)
                          ? -1
                          : grid.GetNeighborImageIndex(p, PuzzleGrid::OppositeDirector(s.director));
        if (m != panel->emptyIndex) {
            engine::Log::warning(std::string(MismatchLog) + std::to_string(s.imageIndex) +
                                 " position=" + std::to_string(p) + " move=" + std::to_string(m));
            // The remaining steps were recorded on boards that assume this one was undone, so none
            // of them can be replayed.
            Clear();
            break;
        }
        engine::Image* tileImage = panel->imageArray[s.imageIndex].get();
        engine::Image* holeImage = panel->imageArray[panel->emptyIndex].get();
        if (!tileImage || !holeImage) break;
        engine::Transform* tile = tileImage->transform();
        engine::Transform* hole = holeImage->transform();
        const engine::Vector3 tilePos = tile->localPosition();
        const engine::Vector3 holePos = hole->localPosition();
        if (withAnimation) {
            engine::GameObject* select = panel->selectObjArray[s.imageIndex].get();
            if (select) select->setActive(true);
            tile->gameObject()->setAsLastSibling();
            engine::UITweens::localMove(*tile, holePos, AnimationTime);
            engine::UITweens::localMove(*hole, tilePos, AnimationTime);
            co_await engine::waitSeconds(AnimationTime);
            if (select) select->setActive(false);
        }
        // Both tweens are ended before the exact positions are written, so a late tween update
        // cannot overwrite them. Without animation the two writes below are the whole move.
        engine::Tweens::kill(static_cast<engine::Component*>(tile));
        engine::Tweens::kill(static_cast<engine::Component*>(hole));
        tile->setLocalPosition(holePos);
        hole->setLocalPosition(tilePos);
        grid.RefreshAllImagePosition();
        ++restoredMoveCount;
    }
    if (!grid.IsOK()) {
        engine::Log::warning(IncompleteLog);
        panel->SnapToSolved();
    }
}
