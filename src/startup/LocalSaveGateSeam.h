#pragma once
// Boot step "wait until the local save is usable". Until the recovery gate
// screen exists this prepares the store and waits (frame by frame) until it
// is ready; a save that cannot be read keeps the boot here, as the gate does.
// The recovery gate replaces the body of WaitUntilReady with its own routine.
#include "engine/core/Routine.h"

class LocalSaveGateSeam {
public:
    static engine::Routine WaitUntilReady();
};
