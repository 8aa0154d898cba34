#pragma once
// The Java bridge over a JVM in this process, for the desktop build that runs
// the phone's bridge code (velmora-jni).

namespace velmora {

// With setting platform.javaBridge=jni: starts a JVM on platform.javaClassPath,
// installs the JNI bridge, the clipboard and the device identity over it, and
// calls the static install() of platform.javaBootClass when given (the class
// that stands in for the system creating the activity). Otherwise nothing.
// Throws when the VM cannot start.
void installJniBridgeFromSettings();

}  // namespace velmora
