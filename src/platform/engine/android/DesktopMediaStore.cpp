/*
 * Plays Android's media store on the desktop: handlers registered on a SimulatedJavaBridge turn
 * resolver calls into real files under the gallery folder. Define has to run before the calling
 * code looks up these classes; after that the activity object hands out a resolver. An insert
 * reserves a file and an id, the id goes back to the caller inside a Uri object, and update,
 * delete and open use it to find the entry in one process-wide store. Failures leave as
 * JavaException carrying a Java class name. Handlers keep a raw pointer to the bridge, so the
 * bridge must outlive their use.
 */
#include "engine/android/DesktopMediaStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/base/Settings.h"

namespace engine::android {

namespace fs = std::filesystem;

namespace {

constexpr const char* kValuesClass = "android.content.ContentValues";
constexpr const char* kLongClass = "java.lang.Long";
constexpr const char* kIntegerClass = "java.lang.Integer";
constexpr const char* kUriClass = "android.net.Uri";
constexpr const char* kResolverClass = "android.content.ContentResolver";
constexpr const char* kStreamClass = "java.io.OutputStream";
constexpr const char* kIntentClass = "android.content.Intent";
constexpr const char* kActivityName = "DesktopActivity";

using Values = std::map<std::string, std::any>;

struct Entry {
    fs::path folder;
    std::string name;
    bool pending = false;
    // The path is worked out from the flag on every call, not stored: "a.png" lives in
    // ".pending-a.png" while pending and in "a.png" afterwards. Changing the flag changes the
    // result at once, so code that renames must take the old path first.
    fs::path file() const { return folder / (pending ? DesktopMediaStore::PendingPrefix + name : name); }
};

struct Store {
    std::map<int64_t, Entry> entries;
    // Ids start at 1 and are not reused after a delete, so an old Uri cannot reach a newer entry.
    // Id 0 is left to the collection Uri, which matches no entry.
    int64_t nextId = 1;
};

Store& store() {
    static Store s;
    return s;
}

[[noreturn]] void fail(const char* type, const std::string& message) { throw JavaException(type, message); }

// Reads argument i as exactly T. std::any_cast converts nothing, so an int32_t where an int64_t is
// expected is refused just like a missing argument. The result refers into args and must not
// outlive it.
template <class T>
const T& arg(const std::vector<std::any>& args, size_t i, const char* what) {
    if (i >= args.size()) fail("java.lang.IllegalArgumentException", std::string("missing argument: ") + what);
    const T* v = std::any_cast<T>(&args[i]);
    if (!v) fail("java.lang.IllegalArgumentException", std::string("wrong argument type: ") + what);
    return *v;
}

// The simulated object behind an object argument; `className` must match.
SimulatedObjectPtr objectArg(SimulatedJavaBridge& bridge, const std::vector<std::any>& args, size_t i,
                             const char* className) {
    JavaRef ref = arg<JavaRef>(args, i, className);
    SimulatedObjectPtr o = bridge.objectOf(ref);
    // No object comes back for the null reference, for a released one, or for a named object that
    // was given no behaviour; all of these are reported as null.
    if (!o) fail("java.lang.NullPointerException", std::string("null ") + className);
    // The names must be equal; there is no notion of a subclass here. This check is what lets
    // callers cast the object's state to the type that belongs to the class.
    if (o->className() != className) fail("java.lang.ClassCastException", o->className() + " is not " + className);
    return o;
}

SimulatedObjectPtr makeUri(int64_t id) {
    // The id is stored as int64_t because uriId casts the state back to exactly that type. The
    // text form is ContentUriPrefix followed by the number, so id 7 ends in "/7".
    auto uri = std::make_shared<SimulatedJavaObject>(kUriClass, id);
    uri->methods["toString"] = [id](const std::string&, const std::vector<std::any>&) -> std::any {
        return std::string(DesktopMediaStore::ContentUriPrefix) + std::to_string(id);
    };
    return uri;
}

int64_t uriId(SimulatedJavaBridge& bridge, const std::vector<std::any>& args, size_t i) {
    return std::any_cast<int64_t>(objectArg(bridge, args, i, kUriClass)->state);
}

// A missing key and a value that is not a string both read as "". In insert, the path and name
// checks then refuse the empty text, which makes both keys mandatory.
std::string textValue(const Values& values, const std::string& key) {
    auto it = values.find(key);
    const std::string* s = it == values.end() ? nullptr : std::any_cast<std::string>(&it->second);
    return s ? *s : std::string();
}

// A display name or relative path the media store would refuse.
void checkName(const std::string& name) {
    // Refusing separators keeps the name a single path component, so the file lands directly in
    // the entry's folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        fail("java.lang.IllegalArgumentException", "Invalid display name: " + name);
}

fs::path checkedRelativePath(const std::string& relative) {
    fs::path p(relative);
    if (relative.empty() || p.is_absolute()) fail("java.lang.IllegalArgumentException", "Invalid path: " + relative);
    // Compares whole components: "Pictures/../x" is refused, while "Pictures/a..b" passes.
    // Together with the ban on absolute paths this keeps the joined path below the gallery folder
    // as far as its text goes.
    for (const auto& part : p)
        if (part == "..") fail("java.lang.IllegalArgumentException", "Invalid path: " + relative);
    return p;
}

// Creates the entry and its empty file, then returns a Uri with the new id. Arguments are checked
// before the simulated fault, so a malformed call throws even when a null result is requested.
std::any insert(const std::vector<std::any>& args, SimulatedJavaBridge& bridge) {
    objectArg(bridge, args, 0, kUriClass);
    const SimulatedObjectPtr valuesObject = objectArg(bridge, args, 1, kValuesClass);
    const Values& values = std::any_cast<const Values&>(valuesObject->state);
    // An empty std::any is how a handler returns null; callObjectMethod turns it into reference 0.
    if (DesktopMediaStore::faults().insertReturnsNull) return {};
    Entry entry;
    entry.folder = fs::path(DesktopMediaStore::GalleryFolder()) / checkedRelativePath(textValue(values, "relative_path"));
    const std::string wanted = textValue(values, "_display_name");
    checkName(wanted);
    auto pending = values.find("is_pending");
    // Only an int32_t counts as the flag, so the value has to be put as an Integer. A Long, or no
    // value, leaves the entry visible from the start.
    entry.pending = pending != values.end() && std::any_cast<int32_t>(&pending->second) &&
                    std::any_cast<int32_t>(pending->second) != 0;
    std::error_code ec;
    // An error is not reported here; if the folder cannot be used, creating the file below fails
    // and throws.
    fs::create_directories(entry.folder, ec);
    // Like the media store, a taken name gets " (n)" before its extension.
    const fs::path stem = fs::path(wanted).stem(), ext = fs::path(wanted).extension();
    // Both the plain and the pending form of a candidate must be free, since a pending file takes
    // the plain name when it is published. With "a.png" taken and ".pending-a (1).png" present,
    // the loop settles on "a (2).png".
    entry.name = wanted;
    for (int n = 1; fs::exists(entry.folder / entry.name) || fs::exists(entry.folder / (DesktopMediaStore::PendingPrefix + entry.name)); ++n)
        entry.name = stem.string() + " (" + std::to_string(n) + ")" + ext.string();
    // Creating the file now holds the name, so a second insert of the same name sees it as taken
    // even before data is written.
    std::ofstream create(entry.file(), std::ios::binary);
    if (!create) fail("java.lang.IllegalStateException", "Failed to create " + entry.file().string());
    // The id is drawn only once the file exists, so a failed insert leaves neither an entry nor a
    // gap in the ids.
    const int64_t id = store().nextId++;
    store().entries[id] = entry;
    ++DesktopMediaStore::stats().inserted;
    return makeUri(id);
}

// Returns the number of rows changed, 0 for an unknown id and 1 otherwise. Only "is_pending" has
// an effect; other values are ignored, and the result is still 1.
std::any update(const std::vector<std::any>& args, SimulatedJavaBridge& bridge) {
    const int64_t id = uriId(bridge, args, 0);
    const SimulatedObjectPtr valuesObject = objectArg(bridge, args, 1, kValuesClass);
    const Values& values = std::any_cast<const Values&>(valuesObject->state);
    if (DesktopMediaStore::faults().updateThrows) fail("java.lang.IllegalStateException", "update refused");
    auto it = store().entries.find(id);
    if (it == store().entries.end()) return int32_t{0};
    Entry& entry = it->second;
    auto pending = values.find("is_pending");
    if (pending != values.end() && std::any_cast<int32_t>(&pending->second)) {
        // Taken before the flag changes, because file() gives a different path afterwards.
        const fs::path before = entry.file();
        entry.pending = std::any_cast<int32_t>(pending->second) != 0;
        std::error_code ec;
        // Setting the flag to the value it already has leaves the path equal, and no rename is
        // tried.
        if (before != entry.file()) fs::rename(before, entry.file(), ec);
        if (ec) fail("java.lang.IllegalStateException", "Failed to publish " + entry.name + ": " + ec.message());
    }
    return int32_t{1};
}

std::any remove(const std::vector<std::any>& args, SimulatedJavaBridge& bridge) {
    const int64_t id = uriId(bridge, args, 0);
    auto it = store().entries.find(id);
    if (it == store().entries.end()) return int32_t{0};
    std::error_code ec;
    // The file goes first, since erasing the entry invalidates the iterator that gives its path.
    // Afterwards the id is unknown: a second delete returns 0 and is not counted.
    fs::remove(it->second.file(), ec);
    store().entries.erase(it);
    ++DesktopMediaStore::stats().deleted;
    return int32_t{1};
}

SimulatedObjectPtr makeStream(SimulatedJavaBridge& bridge, const fs::path& file) {
    // The three handlers share this one stream, which stays open until "close" or until the last
    // handler is destroyed. Truncating means that each opening replaces the earlier content
    // instead of appending to it.
    auto out = std::make_shared<std::ofstream>(file, std::ios::binary | std::ios::trunc);
    if (!*out) fail("java.io.FileNotFoundException", file.string());
    auto stream = std::make_shared<SimulatedJavaObject>(kStreamClass);
    SimulatedJavaBridge* b = &bridge;
    stream->methods["write"] = [b, out](const std::string& signature, const std::vector<std::any>& args) -> std::any {
        if (signature != "([B)V") fail("java.lang.NoSuchMethodError", std::string(kStreamClass) + ".write" + signature);
        SimulatedObjectPtr bytes = objectArg(*b, args, 0, SimulatedJavaBridge::ByteArrayClass);
        if (!out->is_open()) fail("java.io.IOException", "Stream Closed");
        // Looked up on each write, so a test can let the first blocks through and make a later one
        // fail.
        if (DesktopMediaStore::faults().writeThrows) fail("java.io.IOException", "write failed: no space left");
        const auto& data = std::any_cast<const std::vector<uint8_t>&>(bytes->state);
        out->write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        // The stream buffers, so a full disk may not show here but only in "flush", which checks
        // the state again.
        if (!*out) fail("java.io.IOException", "write failed");
        return {};
    };
    stream->methods["flush"] = [out](const std::string&, const std::vector<std::any>&) -> std::any {
        if (!out->is_open()) fail("java.io.IOException", "Stream Closed");
        out->flush();
        if (!*out) fail("java.io.IOException", "flush failed");
        return {};
    };
    stream->methods["close"] = [out](const std::string&, const std::vector<std::any>&) -> std::any {
        // Closing twice does nothing, while "write" and "flush" after a close throw an
        // IOException.
        if (out->is_open()) out->close();
        return {};
    };
    return stream;
}

std::any openOutputStream(const std::vector<std::any>& args, SimulatedJavaBridge& bridge) {
    const int64_t id = uriId(bridge, args, 0);
    // The one-argument form skips the mode checks and its fault, so a caller can fall back to it
    // after the form with a mode fails. "rwt" is accepted for its 'w'; "r" is refused.
    if (args.size() > 1) {
        const std::string& mode = arg<std::string>(args, 1, "mode");
        if (DesktopMediaStore::faults().openWithModeThrows) fail("java.lang.IllegalArgumentException", "Bad mode: " + mode);
        if (mode.find('w') == std::string::npos) fail("java.lang.IllegalArgumentException", "Bad mode: " + mode);
    }
    if (DesktopMediaStore::faults().openReturnsNull) return {};
    auto it = store().entries.find(id);
    if (it == store().entries.end()) fail("java.io.FileNotFoundException", "No item at " + std::string(DesktopMediaStore::ContentUriPrefix) + std::to_string(id));
    return makeStream(bridge, it->second.file());
}

SimulatedObjectPtr makeResolver(SimulatedJavaBridge& bridge) {
    auto resolver = std::make_shared<SimulatedJavaObject>(kResolverClass);
    // The handlers get the bridge because object arguments arrive as reference numbers that only
    // the issuing bridge can resolve. The resolver holds no state of its own, so all resolvers
    // work on the same entries.
    SimulatedJavaBridge* b = &bridge;
    resolver->methods["insert"] = [b](const std::string&, const std::vector<std::any>& a) { return insert(a, *b); };
    resolver->methods["update"] = [b](const std::string&, const std::vector<std::any>& a) { return update(a, *b); };
    resolver->methods["delete"] = [b](const std::string&, const std::vector<std::any>& a) { return remove(a, *b); };
    resolver->methods["openOutputStream"] = [b](const std::string&, const std::vector<std::any>& a) {
        return openOutputStream(a, *b);
    };
    return resolver;
}

SimulatedObjectPtr makeValues() {
    auto values = std::make_shared<SimulatedJavaObject>(kValuesClass, Values{});
    // A raw pointer, because the handler is stored inside the object it points to: a shared
    // pointer would form a cycle and the object would never be freed.
    SimulatedJavaObject* self = values.get();
    values->methods["clear"] = [self](const std::string&, const std::vector<std::any>&) -> std::any {
        std::any_cast<Values&>(self->state).clear();
        return {};
    };
    return values;
}

// Makes a Long or an Integer whose state is an int64_t or int32_t, the exact types that "put"
// later casts to. The faults fire here, while the number is being boxed, before any "put" call.
SimulatedObjectPtr makeBoxed(const char* className, const std::string& signature, const std::vector<std::any>& args) {
    if (std::string(className) == kLongClass) {
        if (signature != "(J)V") fail("java.lang.NoSuchMethodError", std::string(className) + ".<init>" + signature);
        if (DesktopMediaStore::faults().putLongThrows) fail("java.lang.OutOfMemoryError", "Long");
        return std::make_shared<SimulatedJavaObject>(kLongClass, arg<int64_t>(args, 0, "long"));
    }
    if (signature != "(I)V") fail("java.lang.NoSuchMethodError", std::string(className) + ".<init>" + signature);
    if (DesktopMediaStore::faults().putIntegerThrows) fail("java.lang.OutOfMemoryError", "Integer");
    return std::make_shared<SimulatedJavaObject>(kIntegerClass, arg<int32_t>(args, 0, "int"));
}

}  // namespace

DesktopMediaStore::Faults& DesktopMediaStore::faults() {
    static Faults f;
    return f;
}

DesktopMediaStore::Stats& DesktopMediaStore::stats() {
    static Stats s;
    return s;
}

void DesktopMediaStore::ResetForTest() {
    faults() = Faults{};
    stats() = Stats{};
}

std::string DesktopMediaStore::GalleryFolder() {
    // Read anew on each call, so a changed setting affects later inserts while existing entries
    // keep their folder. An environment variable set to "" counts as unset. Trailing slashes go,
    // "/a/b//" becoming "/a/b", but a lone "/" stays.
    std::string folder = Settings::global().getString(GalleryFolderSetting, "");
    if (folder.empty()) {
        if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg) folder = xdg;
        else if (const char* home = std::getenv("HOME"); home && *home) folder = std::string(home) + "/Pictures";
        else folder = "Pictures";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void DesktopMediaStore::Define(SimulatedJavaBridge& bridge) {
    SimulatedJavaBridge* b = &bridge;

    SimulatedJavaClass version;
    // Evaluated when the field is read, so a test can change the setting after Define.
    version.staticIntFields["SDK_INT"] = [] {
        return static_cast<int32_t>(Settings::global().getInt(SdkIntSetting, DefaultSdkInt));
    };
    bridge.defineClass("android.os.Build$VERSION", std::move(version));

    SimulatedJavaClass values;
    values.constructor = [b](const std::string& signature, const std::vector<std::any>&) -> SimulatedObjectPtr {
        if (signature != "()V") fail("java.lang.NoSuchMethodError", std::string(kValuesClass) + ".<init>" + signature);
        SimulatedObjectPtr v = makeValues();
        SimulatedJavaObject* self = v.get();
        // Added here and not in makeValues because the boxed overloads need the bridge to resolve
        // their argument.
        v->methods["put"] = [b, self](const std::string& sig, const std::vector<std::any>& args) -> std::any {
            const std::string& key = arg<std::string>(args, 0, "key");
            Values& map = std::any_cast<Values&>(self->state);
            // The signature alone picks the overload. The map ends up with plain string, int64_t
            // or int32_t values, which is what insert and update look for; putting a key again
            // replaces its value.
            if (sig == "(Ljava/lang/String;Ljava/lang/String;)V") {
                map[key] = arg<std::string>(args, 1, "value");
            } else if (sig == "(Ljava/lang/String;Ljava/lang/Long;)V") {
                map[key] = std::any_cast<int64_t>(objectArg(*b, args, 1, kLongClass)->state);
            } else if (sig == "(Ljava/lang/String;Ljava/lang/Integer;)V") {
                map[key] = std::any_cast<int32_t>(objectArg(*b, args, 1, kIntegerClass)->state);
            } else {
                fail("java.lang.NoSuchMethodError", std::string(kValuesClass) + ".put" + sig);
            }
            return {};
        };
        return v;
    };
    bridge.defineClass(kValuesClass, std::move(values));

    for (const char* boxed : {kLongClass, kIntegerClass}) {
        SimulatedJavaClass cls;
        cls.constructor = [boxed](const std::string& signature, const std::vector<std::any>& args) {
            return makeBoxed(boxed, signature, args);
        };
        bridge.defineClass(boxed, std::move(cls));
    }

    SimulatedJavaClass media;
    // The field holds the name of an object, which the bridge looks up when the field is read. The
    // object may therefore be defined after the class.
    media.staticObjectFields["EXTERNAL_CONTENT_URI"] = "ExternalImagesUri";
    bridge.defineClass("android.provider.MediaStore$Images$Media", std::move(media));
    auto external = std::make_shared<SimulatedJavaObject>(kUriClass, int64_t{0});
    external->methods["toString"] = [](const std::string&, const std::vector<std::any>&) -> std::any {
        return std::string("content://media/external/images/media");
    };
    bridge.defineObject("ExternalImagesUri", external);

    SimulatedJavaClass intent;
    intent.constructor = [b](const std::string& signature, const std::vector<std::any>& args) -> SimulatedObjectPtr {
        if (signature != "(Ljava/lang/String;)V")
            fail("java.lang.NoSuchMethodError", std::string(kIntentClass) + ".<init>" + signature);
        // The state is the pair of action and data; the data stays "" until setData is called.
        auto i = std::make_shared<SimulatedJavaObject>(
            kIntentClass, std::pair<std::string, std::string>(arg<std::string>(args, 0, "action"), ""));
        // The handler must return a shared pointer to its own object, and a weak one allows that
        // without a cycle. It can be locked during a call because the caller holds the object.
        std::weak_ptr<SimulatedJavaObject> weak = i;
        // setData returns the intent itself.
        i->methods["setData"] = [b, weak](const std::string&, const std::vector<std::any>& a) -> std::any {
            SimulatedObjectPtr self = weak.lock();
            SimulatedObjectPtr uri = objectArg(*b, a, 0, kUriClass);
            std::any_cast<std::pair<std::string, std::string>&>(self->state).second =
                std::any_cast<std::string>(uri->call("toString", "()Ljava/lang/String;", {}));
            return self;
        };
        return i;
    };
    bridge.defineClass(kIntentClass, std::move(intent));

    auto activity = std::make_shared<SimulatedJavaObject>("android.app.Activity");
    activity->methods["getContentResolver"] = [b](const std::string&, const std::vector<std::any>&) -> std::any {
        return makeResolver(*b);
    };
    activity->methods["sendBroadcast"] = [b](const std::string&, const std::vector<std::any>& args) -> std::any {
        SimulatedObjectPtr i = objectArg(*b, args, 0, kIntentClass);
        // Checked before the counters, so a refused broadcast leaves the statistics untouched.
        if (DesktopMediaStore::faults().broadcastThrows) fail("java.lang.SecurityException", "broadcast refused");
        const auto& [action, data] = std::any_cast<const std::pair<std::string, std::string>&>(i->state);
        ++DesktopMediaStore::stats().broadcasts;
        DesktopMediaStore::stats().lastBroadcastAction = action;
        DesktopMediaStore::stats().lastBroadcastData = data;
        return {};
    };
    // This name must equal the one that the bridge's constructor puts in the player's current
    // activity field; that is how callers reach these handlers.
    bridge.defineObject(kActivityName, activity);
}

bool DesktopMediaStore::InstallIfSimulated() {
    // With no bridge installed, current() creates a simulated one, so this succeeds. Any other
    // kind of bridge is left alone and gives false.
    auto* simulated = dynamic_cast<SimulatedJavaBridge*>(&JavaBridge::current());
    if (!simulated) return false;
    Define(*simulated);
    return true;
}

}  // namespace engine::android
