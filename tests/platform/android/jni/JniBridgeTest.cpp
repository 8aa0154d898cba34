/*
 * Runs the JNI bridge on a real JVM: first conversion of arguments and results, exceptions,
 * references and threads, then the engine services built on top of it. The JVM is started once and
 * shared, while the fixture makes a new bridge for each test and installs it as the current one,
 * where the services find it. The Java class test.Store plays the store and the media store;
 * configure() sets how it behaves and installActivity gives it an activity. A test must give back
 * the references it takes, because TearDown expects a count of zero.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "album/AndroidGallerySaver.h"
#include "engine/android/JavaServices.h"
#include "engine/android/jni/JniJavaBridge.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "persistence/AndroidDeviceIdentity.h"
#include "startup/QuentaStartup.h"

using namespace engine::android;

namespace {

// One JVM for the process, on the classes the test fixture compiled.
JavaVM* vm() {
    // A function-local static is initialised once, even when threads race for it, and JNI does not
    // support a second JVM in the process. If the variable is missing, the throw leaves the static
    // unset, so the next call tries again.
    static JavaVM* started = [] {
        const char* classes = std::getenv("VELMORA_JNI_CLASSES");
        if (!classes) throw std::runtime_error("VELMORA_JNI_CLASSES is not set (run through CTest)");
        return JavaVirtualMachine::start(classes);
    }();
    return started;
}

// Has no behaviour of its own; a routine needs a component to run on.
struct RoutineHost : engine::Component {};

class JniTest : public ::testing::Test {
protected:
    // The bridge is made current before the activity is installed, and test.Store is held for the
    // whole test because the helpers below call through it. The default set here is a store that
    // gives no answer, accepts requests and writes, and reports SDK 33.
    void SetUp() override {
        bridge = std::make_shared<JniJavaBridge>(vm());
        JavaBridge::setCurrent(bridge);
        store = bridge->findClass("test.Store");
        baseline = bridge->liveReferences();
        configure(-1, "", false, 33);
        // The returned reference is dropped at once; the call is made for its effect on the Java
        // side.
        ScopedJavaRef activity(*bridge, call("installActivity"));
    }
    // The test body's scoped references are already gone when this runs. The store reference has
    // to go before the count, or it would be counted as a leak.
    void TearDown() override {
        bridge->release(store);
        EXPECT_EQ(bridge->liveReferences(), 0u) << "every global reference is released";
        JavaBridge::setCurrent(nullptr);
    }

    // An answer of -1 means that the store stays silent. A non-empty refuse text makes the request
    // fail with a SecurityException, and failWrites makes writes to the media store fail. The
    // arguments need these exact C++ types, since the bridge chooses the Java overload from them.
    void configure(int answer, const std::string& refuse, bool failWrites, int sdk) {
        bridge->callStaticVoid(store, "configure", {std::any(int32_t{answer}), std::any(refuse), std::any(failWrites),
                                                    std::any(int32_t{sdk})});
    }
    // A static method of test.Store returning an object (through reflection on its class).
    JavaRef call(const std::string& method) {
            // A class reference is also an object, so getMethod can be called on it. The null
            // parameter list means a method without parameters, and getMethod finds public methods
            // only.
            ScopedJavaRef m(*bridge, bridge->callObjectMethod(store, "getMethod",
                                                          "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;",
                                                          {std::any(method), std::any(JavaRef{0})}));
        // The first null is the receiver, which a static method does not need; the second is the
        // empty argument list. The Method reference is released on return, while the result
        // belongs to the caller.
        return bridge->callObjectMethod(m.get(), "invoke", "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;",
                                        {std::any(JavaRef{0}), std::any(JavaRef{0})});
    }
    int storeInt(const std::string& method) { return bridge->callStaticInt(store, method, {}); }

    // Runs the store gate's routine until it ends (at most `frames` frames).
    void runGate(engine::World& world, int frames, const std::function<void(int)>& eachFrame = {}) {
        // The world must exist before this is called, as create() is not told which one to use.
        // The frame limit keeps a routine that hangs from blocking the test run.
        auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
        engine::RoutineHandle routine = host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
        for (int f = 0; f < frames && routine.isRunning(); ++f) {
            // Runs before the frame, so an answer given for frame f can be seen by the routine in
            // that same frame.
            if (eachFrame) eachFrame(f);
            world.runFrame();
        }
        // A failed ASSERT leaves this helper only; the calling test goes on with its own checks.
        ASSERT_FALSE(routine.isRunning());
    }

    std::shared_ptr<JniJavaBridge> bridge;
    JavaRef store = 0;
    size_t baseline = 0;
};

// Keeps the log lines that start with the gate's prefix, in order. Searching with rfind from
// position 0 matches at the start of the line and nowhere else.
std::vector<std::string> gateLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.texts())
        if (line.rfind("ZORV_QNTA", 0) == 0) out.push_back(line);
    return out;
}

}  // namespace

TEST_F(JniTest, CallsWithEveryArgumentAndResultKind) {
    ScopedJavaRef integer(*bridge, bridge->findClass("java.lang.Integer"));
    EXPECT_EQ(bridge->callStaticInt(integer.get(), "parseInt", {std::any(std::string("-2147483648"))}), INT32_MIN);
    EXPECT_EQ(bridge->getStaticIntField(integer.get(), "MAX_VALUE"), INT32_MAX);
    ScopedJavaRef text(*bridge, bridge->findClass("java.lang.String"));
    // The int64_t picks valueOf(long). 2 to the power of 40 does not fit in 32 bits, so a narrowed
    // argument would give another text.
    EXPECT_EQ(bridge->callStaticString(text.get(), "valueOf", {std::any(int64_t{1} << 40)}), "1099511627776");

    // Text crosses in UTF-8 both ways, characters outside the BMP included.
    const std::string chinese = "心动点 🌸";
    ScopedJavaRef builderClass(*bridge, bridge->findClass("java.lang.StringBuilder"));
    ScopedJavaRef builder(*bridge, bridge->newObject(builderClass.get(), "(Ljava/lang/String;)V", {std::any(chinese)}));
    // append returns the builder itself, and the reference that comes back is still one the caller
    // has to release.
    ScopedJavaRef same(*bridge, bridge->callObjectMethod(builder.get(), "append",
                                                         "(I)Ljava/lang/StringBuilder;", {std::any(int32_t{7})}));
    EXPECT_EQ(bridge->callIntMethod(builder.get(), "length", "()I", {}), 7);  // 3 + space + surrogate pair + 1
    ScopedJavaRef bytes(*bridge, bridge->newByteArray({0xE5, 0xBF, 0x83}));
    ScopedJavaRef heart(*bridge, bridge->newObject(text.get(), "([BLjava/lang/String;)V",
                                                   {std::any(bytes.get()), std::any(std::string("UTF-8"))}));
    // Here the JavaRef makes valueOf take an object, where the int64_t above made it take a long.
    EXPECT_EQ(bridge->callStaticString(text.get(), "valueOf", {std::any(heart.get())}), "心");

    ScopedJavaRef booleanClass(*bridge, bridge->findClass("java.lang.Boolean"));
    ScopedJavaRef yes(*bridge, bridge->getStaticObjectField(booleanClass.get(), "TRUE"));
    EXPECT_NE(yes.get(), 0u);
}

TEST_F(JniTest, JavaExceptionsBecomeEngineErrorsAndLeaveTheBridgeUsable) {
    ScopedJavaRef integer(*bridge, bridge->findClass("java.lang.Integer"));
    // Each row pairs a failing call with the Java type it must report and a part of the message. A
    // missing class gives NoClassDefFoundError with slashes in the name, as JNI's own lookup does,
    // whereas the simulated bridge reports ClassNotFoundException.
    struct Case {
        std::function<void()> call;
        std::string type;
        std::string message;
    } cases[] = {
        {[&] { bridge->callStaticInt(integer.get(), "parseInt", {std::any(std::string("x"))}); },
         "java.lang.NumberFormatException", "For input string: \"x\""},
        {[&] { bridge->findClass("no.such.Thing"); }, "java.lang.NoClassDefFoundError", "no/such/Thing"},
        {[&] { bridge->callIntMethod(integer.get(), "noSuchMethod", "()I", {}); }, "java.lang.NoSuchMethodError",
         "noSuchMethod"},
        {[&] { bridge->getStaticIntField(integer.get(), "NO_FIELD"); }, "java.lang.NoSuchFieldException", "NO_FIELD"},
        {[&] { bridge->callStaticInt(integer.get(), "parseInt", {std::any(int32_t{1})}); },
         "java.lang.NoSuchMethodError", "java.lang.Integer.parseInt(int)"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << c.type;
        } catch (const JavaException& e) {
            EXPECT_EQ(e.typeName(), c.type);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // JNI forbids most calls while an exception is pending. That this one works after each
        // failure shows that the bridge cleared the exception before throwing its own.
        EXPECT_EQ(bridge->callStaticInt(integer.get(), "parseInt", {std::any(std::string("42"))}), 42);
    }
    // An argument that does not fit the signature is the caller's error, not Java's.
    ScopedJavaRef five(*bridge, bridge->newObject(integer.get(), "(I)V", {std::any(int32_t{5})}));
    // JNI itself does not check argument types, so a number passed where an object is expected
    // must be caught before the call is made.
    EXPECT_THROW(bridge->callIntMethod(five.get(), "compareTo", "(Ljava/lang/Integer;)I", {std::any(int32_t{1})}),
                 std::invalid_argument);
    EXPECT_EQ(bridge->callIntMethod(five.get(), "compareTo", "(Ljava/lang/Integer;)I", {std::any(five.get())}), 0);
}

TEST_F(JniTest, GlobalReferencesGoInReverseOrderOfAcquisition) {
    // A bridge of its own, so that the release order holds just these four references and not the
    // fixture's.
    JniJavaBridge local(vm());
    const JavaRef a = local.findClass("java.lang.Integer");
    const JavaRef b = local.findClass("java.lang.Long");
    const JavaRef c = local.findClass("java.lang.String");
    const JavaRef d = local.findClass("java.lang.Thread");
    local.release(b);
    local.release(b);  // a second time: nothing
    EXPECT_EQ(local.liveReferences(), 3u);
    local.releaseAll();  // what the bridge does when it goes
    // b was released by hand and comes first, once. What is left of a, b, c, d is then released
    // from the newest back: d, c, a.
    EXPECT_EQ(local.releaseOrder(), (std::vector<JavaRef>{b, d, c, a}));
    EXPECT_EQ(local.liveReferences(), 0u);
}

TEST_F(JniTest, ThreadsThatCallInAreAttachedAndDetached) {
    ScopedJavaRef thread(*bridge, bridge->findClass("java.lang.Thread"));
    const int before = bridge->callStaticInt(thread.get(), "activeCount", {});
    int inside = 0;
    // A std::thread is unknown to the JVM until it is attached, and the bridge does that on the
    // first call. While attached it counts as one more active thread.
    std::thread worker([&] { inside = bridge->callStaticInt(thread.get(), "activeCount", {}); });
    worker.join();
    EXPECT_EQ(inside, before + 1) << "the calling thread is a Java thread while it calls";
    // join() came first, so the worker has fully ended and its detaching is done when this count
    // is taken.
    EXPECT_EQ(bridge->callStaticInt(thread.get(), "activeCount", {}), before) << "and detached when it ends";
}

TEST_F(JniTest, StoreGateOverJniEndsInEachOutcome) {
    // answerAtOnce goes to configure(), and -1 leaves the request open. answerCode is then sent by
    // hand at frame answerAtFrame, counted from 0. Through either path 1 allows play; 2 stops the
    // start, and 7 logs a state failure before the same stop.
    struct Case {
        int answerAtOnce;
        std::string refuse;
        int answerAtFrame;  // -1: none
        int answerCode;
        std::vector<std::string> lines;
        bool allowed, quit;
    } cases[] = {
        {1, "", -1, 0, {"ZORV_QNTA GAMEPLAY_ALLOWED"}, true, false},
        {2, "", -1, 0, {"ZORV_QNTA STARTUP_STOPPED"}, false, true},
        {-1, "", 120, 1, {"ZORV_QNTA GAMEPLAY_ALLOWED"}, true, false},
        {-1, "the store app is not installed", -1, 0, {"ZORV_QNTA STARTUP_BRIDGE_FAILED java.lang.SecurityException"},
         false, true},
        {-1, "", 3, 7,
         {"ZORV_QNTA STARTUP_STATE_FAILED java.lang.IllegalStateException", "ZORV_QNTA STARTUP_STOPPED"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        configure(c.answerAtOnce, c.refuse, false, 33);
        { ScopedJavaRef activity(*bridge, call("installActivity")); }
        // Taken after the activity's reference is gone, so whatever is extra at the end was left
        // by the routine.
        const size_t before = bridge->liveReferences();
        // A new world and log for each row keep a quit request or a line of one outcome out of the
        // next.
        engine::World world;
        engine::LogCapture log;
        // The latest answer comes at frame 120, so 400 frames leave ample room and the loop
        // normally ends early.
        runGate(world, 400, [&](int frame) {
            if (frame == c.answerAtFrame) bridge->callStaticVoid(store, "answer", {std::any(int32_t{c.answerCode})});
        });
        EXPECT_EQ(gateLines(log), c.lines);
        // IsAllowed is static and true after the first row, so the second row also shows that a
        // new run does not keep the old permission.
        EXPECT_EQ(QuentaStartup::IsAllowed, c.allowed);
        EXPECT_EQ(world.quitRequested(), c.quit);
        EXPECT_EQ(bridge->liveReferences(), before) << "the routine releases what it took";
    }
}

TEST_F(JniTest, AbandonedGateRoutineReleasesItsReferences) {
    const size_t before = bridge->liveReferences();
    {
        engine::World world;
        auto* host = engine::GameObject::create("Host")->addComponent<RoutineHost>();
        engine::RoutineHandle routine = host->startRoutine(QuentaStartup::WaitForConsentAndUpdate());
        for (int f = 0; f < 30; ++f) world.runFrame();
        ASSERT_TRUE(routine.isRunning()) << "pending: the store never answers";
        // While it waits for the store, the routine holds three references across frames.
        EXPECT_EQ(bridge->liveReferences(), before + 3);
        // The routine has not finished, so its references can only go when the routine itself is
        // torn down along with its host.
        world.destroyImmediate(host->gameObject());
    }
    EXPECT_EQ(bridge->liveReferences(), before);
}

TEST_F(JniTest, GalleryExportReachesTheMediaStoreAndAFailedWriteLeavesNoEntry) {
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 1, 2, 3};
    engine::LogCapture log;
    // The checks that follow read the one entry this call creates, so the test stops here if it
    // fails.
    ASSERT_TRUE(AndroidGallerySaver::SavePng(png, "outfit.png"));
    ScopedJavaRef bytes(*bridge, call("onlyEntryBytes"));
    ScopedJavaRef arrays(*bridge, bridge->findClass("java.util.Arrays"));
    ScopedJavaRef expected(*bridge, bridge->newByteArray(png));
    // Arrays.toString turns both byte arrays into text, which compares contents rather than
    // references and shows the bytes when they differ.
    EXPECT_EQ(bridge->callStaticString(arrays.get(), "toString", {std::any(bytes.get())}),
              bridge->callStaticString(arrays.get(), "toString", {std::any(expected.get())}));
    auto value = [&](const std::string& key) {
        JavaRef cls = bridge->findClass("test.Store");
        std::string v = bridge->callStaticString(cls, "onlyEntryValue", {std::any(key)});
        bridge->release(cls);
        return v;
    };
    EXPECT_EQ(value("mime_type"), "image/png");
    EXPECT_EQ(value("relative_path"), "DCIM/Zorv/");
    // Android hides a pending entry from other apps, so the saver must reset this once the bytes
    // are written.
    EXPECT_EQ(value("is_pending"), "0");
    EXPECT_EQ(storeInt("broadcasts"), 1) << "the media scanner is told";
    // The name is logged as "outfit_" plus more, not as the "outfit.png" passed in, so only its
    // beginning is checked.
    EXPECT_TRUE(log.contains("ANDROID_GALLERY_SAVE_OK file=outfit_"));

    { ScopedJavaRef activity(*bridge, call("installActivity")); }
    // The first save left an entry behind. Installing a new activity and configuring again start
    // from none, so the zero below speaks for this save alone.
    configure(-1, "", true, 33);
    EXPECT_FALSE(AndroidGallerySaver::SavePng(png, "outfit.png"));
    EXPECT_EQ(storeInt("entries"), 0) << "the entry made before the failed write is deleted";
    EXPECT_TRUE(log.contains("ANDROID_GALLERY_SAVE_FAILED reason=exception"));

    // Relative paths and pending entries came to the media store with SDK 29. On 28 the saver
    // refuses and puts the number into its reason.
    configure(-1, "", false, 28);
    EXPECT_FALSE(AndroidGallerySaver::SavePng(png, "outfit.png"));
    EXPECT_TRUE(log.contains("ANDROID_GALLERY_SAVE_FAILED reason=sdk_28"));
}

TEST_F(JniTest, ClipboardAndDeviceIdentifierGoThroughTheActivity) {
    // Neither this class nor the identity below is handed a bridge; SetUp has made one current
    // beforehand.
    JavaClipboard clipboard;
    clipboard.setText("群号：123456");
    EXPECT_EQ(clipboard.text(), "群号：123456");
    AndroidDeviceIdentity identity;
    EXPECT_EQ(identity.UniqueIdentifier(), "9774d56d682e549c");
}
