#pragma once
// Makes a catalogue read TotalGameData assets with their stage records from
// that same catalogue (the global one reads them without this; a catalogue
// over another root needs it). Also registers the gameplay kinds.
#include "engine/assets/AssetCatalogue.h"

void RegisterGamePlayDataLoaders(engine::AssetCatalogue& catalogue);
