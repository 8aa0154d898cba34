#pragma once
// Everything the program does before its first frame: the game's component
// types by name, the scene source, and the start scene.
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/core/World.h"

namespace velmora {

// Registers every component type of every game subsystem. Idempotent.
void registerGameComponents();

// Scenes come from JSON scene files in the asset catalogue.
void installSceneSource(engine::World& world);

// The first scene: setting "game.startScene", default the start scene.
std::string startSceneAddress();

// A deferred window and its drawing device (starting SDL's video and, under a
// software GL, making the device are the slowest parts of a start) are made
// while the boot pauses:
// in the first frame after the pause begins, or in the first frame once this
// much real time has passed since this call, whichever comes first.
inline constexpr double SecondsBeforeDrawingDevice = 1.0;
void makeDrawingDeviceDuringBootPause(engine::Application& app);

// Requests the start scene; a failure is logged.
std::shared_ptr<engine::SceneLoadOperation> loadStartScene(engine::World& world);

}  // namespace velmora
