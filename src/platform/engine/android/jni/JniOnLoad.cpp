// On a phone the system loads the game's native library into the app's VM
// and calls JNI_OnLoad: from then on the engine's Java bridge and clipboard
// go through JNI.
#ifdef __ANDROID__
#include <jni.h>

#include <memory>

#include "engine/android/JavaServices.h"
#include "engine/android/jni/JniJavaBridge.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::android::JavaBridge::setCurrent(std::make_shared<engine::android::JniJavaBridge>(vm));
    engine::Clipboard::install(std::make_shared<engine::android::JavaClipboard>());
    return JNI_VERSION_1_6;
}
#endif
