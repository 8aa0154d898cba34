#pragma once
// Puzzle kind: a 3 x 3 sliding puzzle cut from chapterImage's sub-pictures
// "_1" to "_9".
#include "gameplay/BaseGamePlayData.h"

struct PuzzleGamePlayData : BaseGamePlayData {
    // Sprite reference; authored, not read by the game.
    engine::AssetReference firstSprite;

    static void describeFields(engine::RecordType<PuzzleGamePlayData>& t) {
        t.setName("PuzzleGamePlayData");
        t.base<BaseGamePlayData>();
        t.field("firstSprite", &PuzzleGamePlayData::firstSprite);
    }
};
