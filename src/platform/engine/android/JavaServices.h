#pragma once
// The phone services that go through the Java bridge to the engine's class
// engine.platform.Services: the clipboard and the device identifier. They
// work over any bridge (JNI on a phone, a simulated one in tests).
#include <string>

#include "engine/android/Clipboard.h"

namespace engine::android {

inline constexpr const char* kServicesClass = "engine.platform.Services";

// The system clipboard through the bridge; a failing call is logged and
// reads as an empty clipboard.
class JavaClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() const override;
};

// Settings.Secure.ANDROID_ID through the bridge; "" when there is none or
// the call fails (logged).
std::string javaDeviceIdentifier();

}  // namespace engine::android
