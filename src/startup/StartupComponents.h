#pragma once
// Registers the start-up components by type name (scenes and prefabs name
// them; Driver creates "GameStart" by name). Call once at program start.
#include "engine/core/ComponentRegistry.h"

// Module of the boot components (Driver and the start scene's views).
inline constexpr const char* StartupModuleName = "Startup";
// Module of the game's own components ("GameStart", "SceneManager").
inline constexpr const char* GameModuleName = "Game";

void registerStartupComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::global());
