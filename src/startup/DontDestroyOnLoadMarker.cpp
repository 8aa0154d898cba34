/*
 * On waking, passes its own object to the world's dontDestroyOnLoad.
 */
#include "startup/DontDestroyOnLoadMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void DontDestroyOnLoadMarker::awake() { gameObject()->world()->dontDestroyOnLoad(gameObject()); }
