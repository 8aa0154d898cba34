#pragma once
// Registers the gameplay record kinds under their type names ("kind" field
// values "QuestionGamePlayData", "StroyGamePlayData", "DressGamePlayData",
// "PuzzleGamePlayData"). Idempotent. Reading an InGameData (or a
// TotalGameData) registers them on its own; call this before reading a bare
// BaseGamePlayData document.
void RegisterGamePlayDataKinds();
