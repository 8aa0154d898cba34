#pragma once
// The store platform's start-up gate, reached through the Java bridge class
// com.quietfern.platform.ZorvQuentaBridge: "begin"(activity) once, then
// "getState"() until it answers 1 (allowed) or 2 (stopped).
#include "engine/core/Routine.h"

class QuentaStartup {
public:
    static constexpr const char* BridgeClassName = "com.quietfern.platform.ZorvQuentaBridge";
    static constexpr int32_t StateAllowed = 1;
    static constexpr int32_t StateStopped = 2;

    // False until the gate reports that play is allowed.
    static bool IsAllowed;

    // Ends when the platform has decided (IsAllowed tells the outcome); on a
    // stop or a bridge failure the application is asked to quit. Polls once
    // per frame; the first poll is in the same step as "begin".
    static engine::Routine WaitForConsentAndUpdate();
};
