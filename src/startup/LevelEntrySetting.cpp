/*
 * Turns two settings into a level entry and carries it out. Read makes the checks that need only
 * the text, while Enter is a routine because the level count is known only once the catalogue has
 * loaded. GameStart starts Enter on the scene manager when Read returns an entry, and otherwise
 * requests the lobby itself.
 */
#include "startup/LevelEntrySetting.h"

#include <climits>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/Ref.h"
#include "gameplay/TotalGameData.h"
#include "sceneflow/SceneManager.h"

namespace {

// About ten seconds at 60 frames per second.
constexpr int CatalogueWaitFrames = 600;

}  // namespace

std::optional<LevelEntrySetting> LevelEntrySetting::Read() {
    auto& settings = engine::Settings::global();
    const std::string level = settings.getString(LevelKey, "");
    if (level.empty()) return std::nullopt;
    LevelEntrySetting entry;
    try {
        size_t used = 0;
        const long value = std::stol(level, &used);
        // "3x" parses as 3 with one of two characters used, so it is refused. Throwing here sends
        // range errors to the same handler as the exceptions of stol.
        if (used != level.size() || value < 0 || value > INT32_MAX) throw std::out_of_range(level);
        entry.levelIndex = static_cast<int32_t>(value);
    } catch (const std::exception&) {
        engine::Log::error(std::string(LevelKey) + " is not a level index: " + level);
        return std::nullopt;
    }
    const std::string scene = settings.getString(SceneKey, "PreGame");
    if (scene == "PreGame") entry.sceneAddress = SceneManager::PreGameScene;
    else if (scene == "InGame") entry.sceneAddress = SceneManager::InGameScene;
    else if (scene == "EndGame") entry.sceneAddress = SceneManager::EndGameScene;
    else {
        engine::Log::error(std::string(SceneKey) + " must be PreGame, InGame or EndGame, not " + scene);
        return std::nullopt;
    }
    return entry;
}

engine::Routine LevelEntrySetting::Enter(SceneManager* scenes, LevelEntrySetting entry) {
    engine::Ref<SceneManager> manager(scenes);
    // The manager is tested again after every frame because it may be gone by then. If the frames
    // run out first, the level count below is 0, every index fails and the lobby opens.
    for (int frame = 0; manager && !manager->totalGameData && frame < CatalogueWaitFrames; ++frame)
        co_await engine::nextFrame();
    if (!manager) co_return;
    const size_t levels = manager->totalGameData ? manager->totalGameData->oneGameDataArray.size() : 0;
    // Read has excluded negative indices, so the cast cannot wrap. With 20 levels, 19 is the last
    // one accepted.
    if (static_cast<size_t>(entry.levelIndex) >= levels) {
        engine::Log::error(std::string(LevelKey) + " " + std::to_string(entry.levelIndex) + " is not one of the " +
                           std::to_string(levels) + " levels");
        manager->ChangeScene(SceneManager::LobbyScene);
        co_return;
    }
    // Set before the scene change, so that GetCurOneGameData already finds this level when the new
    // scene asks.
    manager->param.gameDataIndex = entry.levelIndex;
    engine::Log::info("Entering level " + std::to_string(entry.levelIndex) + " at " + entry.sceneAddress);
    manager->ChangeScene(entry.sceneAddress);
}
