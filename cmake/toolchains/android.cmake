# The phone build: cmake -S . -B build-android -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/android.cmake
#   -DANDROID_NDK=/path/to/ndk   (or the environment variable ANDROID_NDK_HOME)
# What it needs (see android/README.md): the Android NDK r25 or newer, and the
# game's libraries built for Android (SDL2 with ttf, image and mixer, OpenSSL,
# libcurl, libpng, nlohmann/json) under CMAKE_FIND_ROOT_PATH.
if(NOT ANDROID_NDK AND DEFINED ENV{ANDROID_NDK_HOME})
  set(ANDROID_NDK "$ENV{ANDROID_NDK_HOME}")
endif()
if(NOT ANDROID_NDK OR NOT EXISTS "${ANDROID_NDK}/build/cmake/android.toolchain.cmake")
  message(FATAL_ERROR
    "The Android build needs the Android NDK (r25 or newer): set ANDROID_NDK or the environment variable "
    "ANDROID_NDK_HOME to its folder (found: '${ANDROID_NDK}'). It also needs SDL2, SDL2_ttf, SDL2_image, "
    "SDL2_mixer, OpenSSL, libcurl, libpng and nlohmann/json built for Android, found through CMAKE_FIND_ROOT_PATH.")
endif()
set(ANDROID_ABI arm64-v8a CACHE STRING "Android ABI")
set(ANDROID_PLATFORM android-24 CACHE STRING "lowest Android API level")
set(ANDROID_STL c++_shared CACHE STRING "C++ runtime")
include("${ANDROID_NDK}/build/cmake/android.toolchain.cmake")
