/*
 * Forwards clipboard and device identifier requests as static calls on the engine's Java service
 * class. Each request fetches the current bridge and the class anew, so a bridge installed later
 * is picked up, and holds the class reference only for the call. Standard exceptions end here as a
 * logged warning.
 */
#include "engine/android/JavaServices.h"

#include "engine/android/JavaBridge.h"
#include "engine/base/Log.h"

namespace engine::android {
namespace {

std::string describe(const std::exception& e) {
    // Puts the Java class name first, since what() holds only the message:
    // "java.lang.NoSuchMethodError: getDeviceId".
    if (auto* java = dynamic_cast<const JavaException*>(&e)) return java->typeName() + ": " + java->what();
    return e.what();
}

}  // namespace

void JavaClipboard::setText(const std::string& text) {
    try {
        JavaBridge& bridge = JavaBridge::current();
        ScopedJavaRef cls(bridge, bridge.findClass(kServicesClass));
        bridge.callStaticVoid(cls.get(), "setClipboardText", {std::any(text)});
    } catch (const std::exception& e) {
        Log::warning("Clipboard write failed: " + describe(e));
    }
}

std::string JavaClipboard::text() const {
    try {
        JavaBridge& bridge = JavaBridge::current();
        ScopedJavaRef cls(bridge, bridge.findClass(kServicesClass));
        // The result is a C++ string, so it stays valid after the class reference is released on
        // return.
        return bridge.callStaticString(cls.get(), "getClipboardText", {});
    } catch (const std::exception& e) {
        Log::warning("Clipboard read failed: " + describe(e));
        return "";
    }
}

std::string javaDeviceIdentifier() {
    try {
        JavaBridge& bridge = JavaBridge::current();
        ScopedJavaRef cls(bridge, bridge.findClass(kServicesClass));
        return bridge.callStaticString(cls.get(), "getDeviceId", {});
    } catch (const std::exception& e) {
        Log::warning("Device identifier unavailable: " + describe(e));
        return "";
    }
}

}  // namespace engine::android
