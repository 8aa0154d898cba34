/*
 * Gives each test a fresh world and a catalogue with the prefab loader registered.
 */
#pragma once
// A world, the test component types and a catalogue over the fixture files.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/prefab/PrefabAsset.h"

namespace prefabtest {

inline std::filesystem::path fixturesRoot() {
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/platform/prefab/fixtures";
}

class PrefabFixture : public ::testing::Test {
protected:
    PrefabFixture() : catalogue(fixturesRoot()) {
        registerTestComponents();
        engine::registerPrefabLoader(catalogue);
        // The log is shared by the whole process, so lines from the previous test must go.
        events().clear();
        engine::Log::setConsoleEnabled(false);
    }
    ~PrefabFixture() override { engine::Log::setConsoleEnabled(true); }

    // Declared before the catalogue and so destroyed after it: templates the catalogue still holds
    // go while their world exists.
    engine::World world;
    engine::AssetCatalogue catalogue;
};

}  // namespace prefabtest
