#pragma once
// A way into a level without the lobby, for headless runs and tests:
//   --set game.enterLevel=N [--set game.enterScene=PreGame|InGame|EndGame]
// makes the start-up go to that scene of level N (0-based) instead of the
// lobby, once the level catalogue has loaded. Nothing is charged. A bad
// value is logged as an error and the lobby opens as usual.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

class SceneManager;

struct LevelEntrySetting {
    static constexpr const char* LevelKey = "game.enterLevel";
    static constexpr const char* SceneKey = "game.enterScene";

    int32_t levelIndex = 0;
    std::string sceneAddress;

    // The entry asked for by the settings; nullopt when none (or a bad one, logged).
    static std::optional<LevelEntrySetting> Read();
    // Waits for the catalogue, checks the index, sets the scene manager's
    // gameDataIndex and changes scene (the lobby when the index is out of range).
    static engine::Routine Enter(SceneManager* scenes, LevelEntrySetting entry);
};
