/*
 * Runs the platform's start-up handshake as a routine and leaves the outcome in IsAllowed. One
 * begin call is followed by getState polls until a deciding state or an exception ends the loop.
 * Driver awaits the routine and reads IsAllowed afterwards, so the flag has to be set before the
 * routine returns. The endings without permission log a message and ask the world to quit.
 */
#include "startup/QuentaStartup.h"

#include <any>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "core/ErrorTypeName.h"

bool QuentaStartup::IsAllowed = false;

namespace {

using engine::android::JavaBridge;
using engine::android::ScopedJavaRef;

// A Java exception reports its Java type name; other exceptions go through ErrorTypeName. The
// callers log this name without the message text.
std::string exceptionTypeName(const std::exception& e) {
    if (auto* java = dynamic_cast<const engine::android::JavaException*>(&e)) return java->typeName();
    return ErrorTypeName(e);
}

// Does nothing when there is no current world; the boot still ends, because Driver sees IsAllowed
// as false.
void requestQuit() {
    if (engine::World* world = engine::World::current()) world->quit();
}

}  // namespace

engine::Routine QuentaStartup::WaitForConsentAndUpdate() {
    // Clears a true left by an earlier run, so a failure below cannot pass as permission.
    IsAllowed = false;
    JavaBridge& bridge = JavaBridge::current();
    // Declared in acquisition order so that leaving the routine, also by
    // abandoning it, releases them in reverse: bridge class, activity, player.
    ScopedJavaRef playerClass;
    ScopedJavaRef activity;
    ScopedJavaRef bridgeClass;
    try {
        // A missing player class, activity or bridge class counts as a failed
        // "begin": the gate can never open then.
        playerClass = ScopedJavaRef(bridge, bridge.findClass(JavaBridge::kPlayerClass));
        activity = ScopedJavaRef(bridge, bridge.getStaticObjectField(playerClass.get(), JavaBridge::kCurrentActivityField));
        bridgeClass = ScopedJavaRef(bridge, bridge.findClass(BridgeClassName));
        bridge.callStaticVoid(bridgeClass.get(), "begin", {std::any(activity.get())});
    } catch (const std::exception& e) {
        engine::Log::error("ZORV_QNTA STARTUP_BRIDGE_FAILED " + exceptionTypeName(e));
        requestQuit();
        co_return;
    }

    while (true) {
        int32_t state = 0;
        bool failed = false;
        try {
            state = bridge.callStaticInt(bridgeClass.get(), "getState", {});
        } catch (const std::exception& e) {
            engine::Log::error("ZORV_QNTA STARTUP_STATE_FAILED " + exceptionTypeName(e));
            failed = true;
        }
        if (!failed && state == StateAllowed) {
            IsAllowed = true;
            engine::Log::info("ZORV_QNTA GAMEPLAY_ALLOWED");
            co_return;
        }
        // A throwing getState is not retried: it logs its own error, then this warning, and ends
        // like a stop.
        if (failed || state == StateStopped) {
            engine::Log::warning("ZORV_QNTA STARTUP_STOPPED");
            requestQuit();
            co_return;
        }
        // Any other state, such as 0, waits a frame and asks again, with no time limit.
        co_await engine::nextFrame();
    }
}
