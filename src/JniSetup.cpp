/*
 * Switches the process to a real JVM when the settings ask for one, and otherwise returns before
 * touching anything. The VM comes first because the bridge is built on it, and the bridge is made
 * current before the clipboard and device identity are installed.
 */
#include "JniSetup.h"

#include <memory>
#include <sstream>
#include <vector>
#include <stdexcept>

#include "engine/android/JavaServices.h"
#include "engine/android/jni/JniJavaBridge.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "persistence/AndroidDeviceIdentity.h"

namespace velmora {

void installJniBridgeFromSettings() {
    auto& settings = engine::Settings::global();
    if (settings.getString("platform.javaBridge", "simulated") != "jni") return;
    const std::string classPath = settings.getString("platform.javaClassPath", "");
    if (classPath.empty()) throw std::runtime_error("platform.javaBridge=jni needs platform.javaClassPath");
    std::vector<std::string> options;
    // Splits on whitespace, so "-Xmx64m -Dk=v" gives two options; quotes do not group, and an
    // option cannot contain a space.
    std::istringstream words(settings.getString("platform.javaOptions", ""));
    for (std::string w; words >> w;) options.push_back(w);
    JavaVM* vm = engine::android::JavaVirtualMachine::start(classPath, options);
    auto bridge = std::make_shared<engine::android::JniJavaBridge>(vm);
    engine::android::JavaBridge::setCurrent(bridge);
    engine::Clipboard::install(std::make_shared<engine::android::JavaClipboard>());
    // Static because SetCurrent is given a plain pointer, which must stay valid after this
    // function returns.
    static AndroidDeviceIdentity identity;
    DeviceIdentity::SetCurrent(&identity);
    // Runs last, so install() finds the bridge, clipboard and identity in place.
    if (const std::string boot = settings.getString("platform.javaBootClass", ""); !boot.empty()) {
        engine::android::ScopedJavaRef cls(*bridge, bridge->findClass(boot));
        bridge->callStaticVoid(cls.get(), "install", {});
    }
    engine::Log::info("JAVA_BRIDGE jni");
}

}  // namespace velmora
