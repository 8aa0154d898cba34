#include "engine/tween/Tweens.h"
// Header-only facade; this unit keeps the header compiled on its own.
