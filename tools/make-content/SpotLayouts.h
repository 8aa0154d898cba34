#pragma once
// The layout templates of the gameplay records (prefab documents): spot
// layouts (one invisible button per heart spot, direct children of the root).
#include <string>
#include <vector>

#include "ContentLayout.h"
#include "engine/binding/BindContext.h"

// onSquarePicture: the spots of a question picture, shown as the in-game
// scene's centred square; otherwise placed over the whole reference screen.
engine::Json spotLayout(const std::string& name, const std::vector<Spot>& spots, bool onSquarePicture);
