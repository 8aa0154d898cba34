#pragma once
// Where the stage records named by a catalogue are read from while the
// catalogue is bound: handed to readRecord as the context's user pointer.
// Without it the global asset catalogue is used.
#include "engine/assets/AssetCatalogue.h"

struct StageRecordSource {
    engine::AssetCatalogue* catalogue = nullptr;
};
