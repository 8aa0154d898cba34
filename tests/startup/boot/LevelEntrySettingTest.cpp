// The settings that enter a level headless instead of the lobby.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "sceneflow/SceneManager.h"
#include "startup/LevelEntrySetting.h"

// Runs a table of setting values through LevelEntrySetting::Read() and checks both the entry and
// the logged errors. An empty level means no request and is silent, while a malformed one gives no
// entry and exactly one error.
TEST(LevelEntrySetting, ReadsALevelIndexAndAScene) {
    struct Row {
        const char* level;
        const char* scene;  // nullptr: not set
        std::optional<int32_t> wantIndex;
        const char* wantAddress;
        const char* wantError;  // part of the logged error, nullptr: none
    };
    // The eleven-digit level is all digits but exceeds the int32_t maximum of 2147483647, so it is
    // refused like text. In the last row the level is fine and the scene alone spoils the entry.
    const Row rows[] = {
        {"", nullptr, std::nullopt, nullptr, nullptr},  // not asked for
        {"0", nullptr, 0, SceneManager::PreGameScene, nullptr},
        {"1", "InGame", 1, SceneManager::InGameScene, nullptr},
        {"12", "EndGame", 12, SceneManager::EndGameScene, nullptr},
        {"-1", nullptr, std::nullopt, nullptr, "game.enterLevel is not a level index: -1"},
        {"2x", nullptr, std::nullopt, nullptr, "game.enterLevel is not a level index: 2x"},
        {"first", nullptr, std::nullopt, nullptr, "game.enterLevel is not a level index: first"},
        {"99999999999", nullptr, std::nullopt, nullptr, "game.enterLevel is not a level index"},
        {"1", "Lobby", std::nullopt, nullptr, "game.enterScene must be PreGame, InGame or EndGame, not Lobby"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.level) + " " + (row.scene ? row.scene : "-"));
        engine::ScopedSetting level(LevelEntrySetting::LevelKey, row.level);
        // Held in an optional so that rows without a scene leave the key unset, which is not the
        // same as setting it to an empty string.
        std::optional<engine::ScopedSetting> scene;
        if (row.scene) scene.emplace(LevelEntrySetting::SceneKey, row.scene);
        engine::LogCapture log;
        const std::optional<LevelEntrySetting> entry = LevelEntrySetting::Read();
        // Stops the test on a mismatch, so wantIndex has a value wherever an entry is compared
        // below.
        ASSERT_EQ(entry.has_value(), row.wantIndex.has_value());
        if (entry) {
            EXPECT_EQ(entry->levelIndex, *row.wantIndex);
            EXPECT_EQ(entry->sceneAddress, row.wantAddress);
        }
        const auto errors = log.texts(engine::LogLevel::Error);
        if (row.wantError) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(row.wantError), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}
