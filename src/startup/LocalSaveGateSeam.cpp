/*
 * Forwards the boot's wait for the save to LocalSaveRecoveryGate.
 */
#include "startup/LocalSaveGateSeam.h"

#include "persistence/LocalSaveRecoveryGate.h"

engine::Routine LocalSaveGateSeam::WaitUntilReady() { return LocalSaveRecoveryGate::WaitUntilReady(); }
