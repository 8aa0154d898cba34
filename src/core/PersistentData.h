#pragma once
// The game's data folder: the save, its companions and the outfit pictures.
#include <string>

#include "engine/base/DataFolder.h"

inline std::string PersistentDataFolder() { return engine::persistentDataFolder("velmora"); }
