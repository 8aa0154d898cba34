/*
 * Answers the start-up gate's two Java calls from a setting. Define registers begin and getState
 * as lambdas under the class name that QuentaStartup looks up, so it has to run before that
 * lookup. The mode is read inside the calls, not at registration, so changing the setting between
 * two polls changes the next answer.
 */
#include "startup/DesktopQuentaBridge.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "startup/QuentaStartup.h"

namespace {

using engine::android::JavaException;

enum class Mode { Allowed, Pending, Stopped, ThrowBegin, ThrowState };

// The match is exact and case-sensitive: an unset value means Allowed, but "Allowed" with a
// capital is unknown and ends as Stopped.
Mode currentMode() {
    std::string value = engine::Settings::global().getString(DesktopQuentaBridge::ModeSetting, "allowed");
    if (value == "allowed") return Mode::Allowed;
    if (value == "pending") return Mode::Pending;
    if (value == "stopped") return Mode::Stopped;
    if (value == "throw-begin") return Mode::ThrowBegin;
    if (value == "throw-state") return Mode::ThrowState;
    engine::Log::error(std::string(DesktopQuentaBridge::ModeSetting) + ": unknown value \"" + value +
                       "\" (allowed | pending | stopped | throw-begin | throw-state); the gate stops");
    return Mode::Stopped;
}

}  // namespace

void DesktopQuentaBridge::Define(engine::android::SimulatedJavaBridge& bridge) {
    engine::android::SimulatedJavaClass cls;
    cls.staticMethods["begin"] = [](const std::vector<std::any>& args) -> std::any {
        if (args.size() != 1) throw JavaException("java.lang.IllegalArgumentException", "begin expects the activity");
        if (currentMode() == Mode::ThrowBegin)
            throw JavaException("java.lang.IllegalStateException", "store platform start-up refused");
        return {};
    };
    cls.staticMethods["getState"] = [](const std::vector<std::any>&) -> std::any {
        switch (currentMode()) {
            case Mode::Allowed:
                return QuentaStartup::StateAllowed;
            case Mode::Stopped:
                return QuentaStartup::StateStopped;
            case Mode::ThrowState:
                throw JavaException("java.lang.IllegalStateException", "store platform state unavailable");
            case Mode::Pending:
            // Reached in this mode only if getState is called although begin threw; it then
            // answers like Pending.
            case Mode::ThrowBegin:
                break;
        }
        // std::any keeps the exact type, so the zero is spelled int32_t to match the state
        // constants returned above.
        return int32_t{0};
    };
    bridge.defineClass(QuentaStartup::BridgeClassName, std::move(cls));
}

bool DesktopQuentaBridge::InstallIfSimulated() {
    // The pointer form of dynamic_cast yields null for another kind of bridge, which is then left
    // untouched.
    auto* simulated = dynamic_cast<engine::android::SimulatedJavaBridge*>(&engine::android::JavaBridge::current());
    if (!simulated) return false;
    Define(*simulated);
    return true;
}
