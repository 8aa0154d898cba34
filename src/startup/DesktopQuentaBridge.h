#pragma once
// The desktop stand-in for the store platform's Java class
// com.quietfern.platform.ZorvQuentaBridge inside a simulated Java bridge.
// The setting "platform.storeGate" picks its answer (read at every call):
//   allowed (default)  getState answers 1 at once
//   pending            getState answers 0 for ever
//   stopped            getState answers 2
//   throw-begin        begin throws
//   throw-state        getState throws
// An unknown value logs an error and behaves as "stopped".
#include "engine/android/SimulatedJavaBridge.h"

class DesktopQuentaBridge {
public:
    static constexpr const char* ModeSetting = "platform.storeGate";

    // Defines the class in `bridge`.
    static void Define(engine::android::SimulatedJavaBridge& bridge);
    // Defines it in the process-wide bridge when that is a simulated one
    // (a real bridge brings the platform's own class); true when defined.
    static bool InstallIfSimulated();
};
