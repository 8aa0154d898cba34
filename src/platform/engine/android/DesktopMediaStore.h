#pragma once
// The desktop stand-in for the parts of Android's media store that a gallery
// export uses, defined as simulated Java classes on a SimulatedJavaBridge, so
// that code written against the Java bridge runs unchanged off the phone:
//
//   android.os.Build$VERSION.SDK_INT             the setting "platform.sdkInt" (default 34)
//   android.content.ContentValues                put(String, String|Long|Integer), clear()
//   java.lang.Long, java.lang.Integer            boxed numbers
//   android.provider.MediaStore$Images$Media     EXTERNAL_CONTENT_URI
//   the activity's getContentResolver()          insert, update, delete, openOutputStream(uri[, mode])
//   android.content.Intent                       Intent(String action), setData(uri)
//   the activity's sendBroadcast(intent)         counted (a media-scanner request)
//
// A gallery entry is a file under the gallery folder (setting
// "platform.galleryDir", else $XDG_PICTURES_DIR, else ~/Pictures) in the
// entry's "relative_path", named by its "_display_name". While "is_pending"
// is 1 the file is hidden as ".pending-<name>"; clearing the flag gives it its
// name. Deleting the entry removes the file. Entries live for the process.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/android/SimulatedJavaBridge.h"

namespace engine::android {

class DesktopMediaStore {
public:
    static constexpr const char* GalleryFolderSetting = "platform.galleryDir";
    static constexpr const char* SdkIntSetting = "platform.sdkInt";
    static constexpr int32_t DefaultSdkInt = 34;
    static constexpr const char* PendingPrefix = ".pending-";
    static constexpr const char* ContentUriPrefix = "content://media/external/images/media/";

    // Failures to simulate (tests): each makes the named call fail once it is set.
    struct Faults {
        bool insertReturnsNull = false;
        bool openReturnsNull = false;
        bool openWithModeThrows = false;  // the "rwt" form; the default form still works
        bool writeThrows = false;
        bool updateThrows = false;
        bool broadcastThrows = false;
        bool putLongThrows = false;
        bool putIntegerThrows = false;
    };

    // What the stand-in did, for tests.
    struct Stats {
        int inserted = 0;
        int deleted = 0;
        int broadcasts = 0;
        std::string lastBroadcastAction;
        std::string lastBroadcastData;
    };

    // Defines the classes and the activity's behaviour on `bridge`.
    static void Define(SimulatedJavaBridge& bridge);
    // Define on the current bridge when it is the simulated one.
    static bool InstallIfSimulated();

    // The gallery folder now in use (see above), without a trailing '/'.
    static std::string GalleryFolder();

    static Faults& faults();
    static Stats& stats();
    // Clears faults and counters (not the entries).
    static void ResetForTest();
};

}  // namespace engine::android
