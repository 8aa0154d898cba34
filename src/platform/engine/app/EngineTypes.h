#pragma once
// Everything of the engine that templates and scenes name: the UI component
// types (graphics, controls, layout, effects) by type name with their
// template fields, and the prefab, sprite and texture loaders of `catalogue`.
// Safe to call again, e.g. after resetting the catalogue in tests.
#include "engine/assets/AssetCatalogue.h"

namespace engine {

void registerEngineTypes(AssetCatalogue& catalogue = AssetCatalogue::global());

}  // namespace engine
