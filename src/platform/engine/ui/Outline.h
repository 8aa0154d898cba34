#pragma once
// Outline is declared with Shadow (it is a Shadow with four copies).
#include "engine/ui/Shadow.h"
