/*
 * Saves PNG bytes as a new image entry in the Android media store. SavePng checks the input and
 * SavePngAndroid does the work: it inserts an entry marked pending, writes the bytes to the
 * entry's stream, clears the mark and asks for a scan. The order matters, because the stream needs
 * the inserted entry's Uri and the mark should go only once the content is complete. When writing
 * fails after the insert, the code asks the store to delete the entry, so that a half-written
 * picture is not left behind.
 */
#include "album/AndroidGallerySaver.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

using engine::android::JavaBridge;
using engine::android::JavaRef;
using engine::android::ScopedJavaRef;

namespace {

// ContentValues.put is overloaded, so the JNI signature picks the variant; the Long and Integer
// forms take boxed objects, not primitives.
constexpr const char* kPutString = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kPutLong = "(Ljava/lang/String;Ljava/lang/Long;)V";
constexpr const char* kPutInteger = "(Ljava/lang/String;Ljava/lang/Integer;)V";
// Unix epoch in .NET-style ticks (100 ns since 0001-01-01 UTC).
constexpr int64_t kEpochTicks = 621355968000000000LL;

int64_t nowUnixMs() { return engine::WallClock::instance().nowUtcMs(); }

// The clock counts milliseconds (and tests freeze it), so names made within
// one tick step on by one tick to stay unique.
int64_t uniqueTicks() {
    static int64_t last = 0;
    // One millisecond is 10000 ticks: a clock at 1 ms gives 621355968000010000.
    int64_t ticks = kEpochTicks + nowUnixMs() * 10000;
    // A second call in the same millisecond gets the previous value + 1, and after the clock is
    // set back the count also continues from the last value given.
    if (ticks <= last) ticks = last + 1;
    last = ticks;
    return ticks;
}

// Returns the part from the last dot on, dot included: "a.b.png" gives ".png", and a name without
// a dot gives an empty string.
std::string extensionOf(const std::string& name) {
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for most negative values,
    // which a plain char may hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void putString(JavaBridge& bridge, JavaRef values, const std::string& key, const std::string& value) {
    bridge.callVoidMethod(values, "put", kPutString, {std::any(key), std::any(value)});
}

}  // namespace

bool AndroidGallerySaver::SavePng(const std::vector<uint8_t>& pngBytes, const std::string& fileName) {
    if (pngBytes.empty() || fileName.empty()) {
        engine::Log::error("ANDROID_GALLERY_SAVE_FAILED reason=invalid_input");
        return false;
    }
    return SavePngAndroid(pngBytes, fileName);
}

std::string AndroidGallerySaver::BuildUniqueFileName(const std::string& fileName) {
    const std::string name = fileName.empty() ? DefaultFileName : fileName;
    std::string extension = extensionOf(name);
    // Computed before the default extension is filled in: for "photo" the extension is still
    // empty, so the stem is all of "photo". With ".png" already set, 5 - 4 would leave only "p".
    const std::string stem = name.substr(0, name.size() - extension.size());
    if (extension.empty()) extension = ".png";
    return stem + "_" + std::to_string(uniqueTicks()) + extension;
}

std::string AndroidGallerySaver::GuessImageMime(const std::string& fileName) {
    const std::string extension = lower(extensionOf(fileName));
    return extension == ".jpg" || extension == ".jpeg" ? "image/jpeg" : "image/png";
}

// Boxes the number through the Long constructor, as put accepts only objects here. A failure
// leaves this one column out and the save goes on.
void AndroidGallerySaver::PutLong(JavaRef values, const std::string& key, int64_t number) {
    try {
        JavaBridge& bridge = JavaBridge::current();
        ScopedJavaRef cls(bridge, bridge.findClass("java.lang.Long"));
        ScopedJavaRef boxed(bridge, bridge.newObject(cls.get(), "(J)V", {std::any(number)}));
        bridge.callVoidMethod(values, "put", kPutLong, {std::any(key), std::any(boxed.get())});
    } catch (const std::exception& e) {
        engine::Log::warning("ANDROID_GALLERY_SAVE_LONG_SKIP key=" + key + " " + e.what());
    }
}

// The value 1 marks the entry as still being written, which hides it from other apps by default; 0
// publishes it.
void AndroidGallerySaver::PutPending(JavaRef values, int32_t pending) {
    try {
        JavaBridge& bridge = JavaBridge::current();
        ScopedJavaRef cls(bridge, bridge.findClass("java.lang.Integer"));
        ScopedJavaRef boxed(bridge, bridge.newObject(cls.get(), "(I)V", {std::any(pending)}));
        bridge.callVoidMethod(values, "put", kPutInteger, {std::any(std::string("is_pending")), std::any(boxed.get())});
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("ANDROID_GALLERY_SAVE_PENDING_SKIP ") + e.what());
    }
}

// A null stream gives false, whereas an exception from the second open, the write, the flush or
// the close passes to SavePngAndroid, whose outer catch tries to delete the entry.
bool AndroidGallerySaver::WritePngToUri(JavaRef resolver, JavaRef uri, const std::vector<uint8_t>& pngBytes) {
    JavaBridge& bridge = JavaBridge::current();
    ScopedJavaRef stream;
    try {
        stream = ScopedJavaRef(bridge, bridge.callObjectMethod(resolver, "openOutputStream",
                                                               "(Landroid/net/Uri;Ljava/lang/String;)Ljava/io/OutputStream;",
                                                               {std::any(uri), std::any(std::string("rwt"))}));
    } catch (const std::exception&) {
        // Older providers refuse the truncating mode; the default mode also writes from the start.
        stream = ScopedJavaRef(bridge, bridge.callObjectMethod(resolver, "openOutputStream",
                                                               "(Landroid/net/Uri;)Ljava/io/OutputStream;", {std::any(uri)}));
    }
    if (!stream.get()) return false;
    {
        // The inner scope releases the reference to the Java copy of the whole picture before
        // flush and close.
        ScopedJavaRef array(bridge, bridge.newByteArray(pngBytes));
        bridge.callVoidMethod(stream.get(), "write", "([B)V", {std::any(array.get())});
    }
    bridge.callVoidMethod(stream.get(), "flush", "()V", {});
    bridge.callVoidMethod(stream.get(), "close", "()V", {});
    return true;
}

void AndroidGallerySaver::ScanUri(JavaRef activity, JavaRef uri) {
    try {
        JavaBridge& bridge = JavaBridge::current();
        ScopedJavaRef cls(bridge, bridge.findClass("android.content.Intent"));
        ScopedJavaRef intent(bridge, bridge.newObject(cls.get(), "(Ljava/lang/String;)V",
                                                      {std::any(std::string("android.intent.action.MEDIA_SCANNER_SCAN_FILE"))}));
        // setData returns the Intent itself as a second reference, which is held here just so that
        // it is released too.
        ScopedJavaRef same(bridge, bridge.callObjectMethod(intent.get(), "setData",
                                                           "(Landroid/net/Uri;)Landroid/content/Intent;", {std::any(uri)}));
        bridge.callVoidMethod(activity, "sendBroadcast", "(Landroid/content/Intent;)V", {std::any(intent.get())});
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("ANDROID_GALLERY_SAVE_SCAN_SKIP ") + e.what());
    }
}

bool AndroidGallerySaver::SavePngAndroid(const std::vector<uint8_t>& pngBytes, const std::string& fileName) {
    JavaBridge& bridge = JavaBridge::current();
    // Declared before the guard so the entry can be deleted from it; the
    // references are released when the call ends, in reverse order.
    ScopedJavaRef resolver;
    ScopedJavaRef uri;
    try {
        int32_t sdk = 0;
        {
            ScopedJavaRef version(bridge, bridge.findClass("android.os.Build$VERSION"));
            sdk = bridge.getStaticIntField(version.get(), "SDK_INT");
        }
        // The relative_path and is_pending columns exist from API 29, so 28 is refused here and 29
        // goes on.
        if (sdk <= 28) {
            engine::Log::error("ANDROID_GALLERY_SAVE_FAILED reason=sdk_" + std::to_string(sdk));
            return false;
        }
        ScopedJavaRef player(bridge, bridge.findClass(JavaBridge::kPlayerClass));
        ScopedJavaRef activity(bridge, bridge.getStaticObjectField(player.get(), JavaBridge::kCurrentActivityField));
        ScopedJavaRef media(bridge, bridge.findClass("android.provider.MediaStore$Images$Media"));
        ScopedJavaRef valuesClass(bridge, bridge.findClass("android.content.ContentValues"));
        ScopedJavaRef values(bridge, bridge.newObject(valuesClass.get(), "()V", {}));
        if (!activity.get()) {
            engine::Log::error("ANDROID_GALLERY_SAVE_FAILED reason=no_activity");
            return false;
        }
        resolver = ScopedJavaRef(bridge, bridge.callObjectMethod(activity.get(), "getContentResolver",
                                                                 "()Landroid/content/ContentResolver;", {}));
        // Made once and used for title, display name and MIME type, so the three agree.
        const std::string name = BuildUniqueFileName(fileName);
        const int64_t now = nowUnixMs();
        putString(bridge, values.get(), "title", name);
        putString(bridge, values.get(), "_display_name", name);
        putString(bridge, values.get(), "mime_type", GuessImageMime(name));
        putString(bridge, values.get(), "relative_path", RelativePath);
        // date_added counts seconds and datetaken milliseconds: a clock at 1700000000123 is stored
        // as 1700000000 and 1700000000123.
        PutLong(values.get(), "date_added", now / 1000);
        PutLong(values.get(), "datetaken", now);
        // Must be in the values before the insert, so that the entry is pending from the moment it
        // exists.
        PutPending(values.get(), 1);

        ScopedJavaRef external(bridge, bridge.getStaticObjectField(media.get(), "EXTERNAL_CONTENT_URI"));
        uri = ScopedJavaRef(bridge, bridge.callObjectMethod(resolver.get(), "insert",
                                                            "(Landroid/net/Uri;Landroid/content/ContentValues;)Landroid/net/Uri;",
                                                            {std::any(external.get()), std::any(values.get())}));
        if (!uri.get()) {
            engine::Log::error("ANDROID_GALLERY_SAVE_FAILED reason=insert_null");
            return false;
        }
        if (!WritePngToUri(resolver.get(), uri.get(), pngBytes)) {
            // The two zero references are null for the where clause and its arguments; the Uri
            // alone names the row.
            bridge.callIntMethod(resolver.get(), "delete", "(Landroid/net/Uri;Ljava/lang/String;[Ljava/lang/String;)I",
                                 {std::any(uri.get()), std::any(JavaRef{0}), std::any(JavaRef{0})});
            engine::Log::error("ANDROID_GALLERY_SAVE_FAILED reason=write_stream");
            return false;
        }
        // This step has its own try block because the bytes are already written: an exception
        // reaching the outer catch would delete the finished picture over a failed flag update.
        try {
            // Without the clear, the update would send title, path and dates again along with the
            // flag.
            bridge.callVoidMethod(values.get(), "clear", "()V", {});
            PutPending(values.get(), 0);
            bridge.callIntMethod(resolver.get(), "update",
                                 "(Landroid/net/Uri;Landroid/content/ContentValues;Ljava/lang/String;[Ljava/lang/String;)I",
                                 {std::any(uri.get()), std::any(values.get()), std::any(JavaRef{0}), std::any(JavaRef{0})});
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("ANDROID_GALLERY_SAVE_PENDING_CLEAR_SKIP ") + e.what());
        }
        ScanUri(activity.get(), uri.get());
        engine::Log::info("ANDROID_GALLERY_SAVE_OK file=" + name + " album=Zorv sdk=" + std::to_string(sdk));
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ANDROID_GALLERY_SAVE_FAILED reason=exception ") + e.what());
        // uri is set only after a successful insert, so an earlier failure has nothing to delete.
        if (resolver.get() && uri.get()) {
            try {
                bridge.callIntMethod(resolver.get(), "delete",
                                     "(Landroid/net/Uri;Ljava/lang/String;[Ljava/lang/String;)I",
                                     {std::any(uri.get()), std::any(JavaRef{0}), std::any(JavaRef{0})});
            } catch (const std::exception& again) {
                // Logged and not rethrown, so that the method still returns false to its caller.
                engine::Log::error(std::string("ANDROID_GALLERY_SAVE_FAILED reason=exception ") + again.what());
            }
        }
        return false;
    }
}
