#pragma once
// Boot step "wait until the local save is usable": the save recovery gate,
// which prepares the store and, while the save cannot be read, keeps the boot
// here behind its recovery panel.
#include "engine/core/Routine.h"

class LocalSaveGateSeam {
public:
    static engine::Routine WaitUntilReady();
};
