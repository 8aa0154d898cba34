/*
 * Passes each request straight to the Java bridge, keeping no copy.
 */
#include "persistence/AndroidDeviceIdentity.h"

#include "engine/android/JavaServices.h"

std::string AndroidDeviceIdentity::UniqueIdentifier() { return engine::android::javaDeviceIdentifier(); }
