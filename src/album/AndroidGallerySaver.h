#pragma once
// Writes a PNG picture into the phone's photo gallery ("DCIM/Zorv/") through
// the Android media store, reached through the engine's Java bridge (on the
// desktop the bridge's media-store stand-in serves the same calls). Reports
// success as a bool and logs one line per outcome; shows nothing itself.
// Android 10 (API 29) and later only. Every Java reference obtained is
// released when the call ends.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.h"

class AndroidGallerySaver {
public:
    static constexpr const char* RelativePath = "DCIM/Zorv/";
    static constexpr const char* DefaultFileName = "zorv.png";

    // Checks the input, then exports. True when the picture is in the gallery.
    static bool SavePng(const std::vector<uint8_t>& pngBytes, const std::string& fileName);
    // The export itself.
    static bool SavePngAndroid(const std::vector<uint8_t>& pngBytes, const std::string& fileName);

    // name-without-extension + "_" + UTC ticks (100 ns since 0001-01-01) +
    // extension (".png" when none); "zorv.png" for an empty name.
    static std::string BuildUniqueFileName(const std::string& fileName);
    // "image/jpeg" for ".jpg" / ".jpeg" (any case), else "image/png".
    static std::string GuessImageMime(const std::string& fileName);

    // Put a boxed long / the "is_pending" int into a ContentValues; failures
    // are logged as warnings and never raised.
    static void PutLong(engine::android::JavaRef values, const std::string& key, int64_t number);
    static void PutPending(engine::android::JavaRef values, int32_t pending);
    // Writes the bytes into the entry's content; false when no stream opens.
    // Write errors are raised.
    static bool WritePngToUri(engine::android::JavaRef resolver, engine::android::JavaRef uri,
                              const std::vector<uint8_t>& pngBytes);
    // Asks the media scanner to index the entry; never raises.
    static void ScanUri(engine::android::JavaRef activity, engine::android::JavaRef uri);
};
