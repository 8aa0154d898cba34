/*
 * Ties the "kind" names found in data to the C++ record types, and describes the fields common to
 * all kinds. Describing the base record registers the kinds first.
 */
#include "gameplay/GamePlayDataKinds.h"

#include "gameplay/DressGamePlayData.h"
#include "gameplay/PuzzleGamePlayData.h"
#include "gameplay/QuestionGamePlayData.h"
#include "gameplay/StroyGamePlayData.h"

void RegisterGamePlayDataKinds() {
    engine::registerKind<BaseGamePlayData>("BaseGamePlayData");
    // The string is what data files carry in "kind", so changing it breaks reading of existing
    // records.
    engine::registerKind<QuestionGamePlayData, BaseGamePlayData>("QuestionGamePlayData");
    engine::registerKind<StroyGamePlayData, BaseGamePlayData>("StroyGamePlayData");
    engine::registerKind<DressGamePlayData, BaseGamePlayData>("DressGamePlayData");
    engine::registerKind<PuzzleGamePlayData, BaseGamePlayData>("PuzzleGamePlayData");
}

void BaseGamePlayData::describeFields(engine::RecordType<BaseGamePlayData>& t) {
    RegisterGamePlayDataKinds();
    t.setName("BaseGamePlayData");
    t.field("titleText", &BaseGamePlayData::titleText);
    t.field("contentText", &BaseGamePlayData::contentText);
    t.field("chapterImage", &BaseGamePlayData::chapterImage);
}
