#pragma once
// The Java bridge over JNI: the phone's implementation of JavaBridge, and on
// the desktop one over a JVM started in-process (JavaVirtualMachine).
//
// Every reference handed out is a JNI global reference behind a JavaRef
// number; release() deletes it, and the bridge deletes what is left, in
// reverse order of acquisition, when it goes. A pending Java exception
// becomes a JavaException with the exception's class name and message
// (never a crash). A thread that calls in is attached to the VM on its first
// call and detached when it ends.
//
// Static calls name no signature: the public static method of that name whose
// parameters take the arguments (String for std::string, int for int32_t,
// long for int64_t, any object type for a JavaRef) and whose result is of the
// kind asked for is found by reflection once and kept.
#include <jni.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/android/JavaBridge.h"

namespace engine::android {

class JniJavaBridge : public JavaBridge {
public:
    explicit JniJavaBridge(JavaVM* vm);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    JavaRef findClass(const std::string& className) override;
    JavaRef getStaticObjectField(JavaRef cls, const std::string& field) override;
    void callStaticVoid(JavaRef cls, const std::string& method, const std::vector<std::any>& args) override;
    int32_t callStaticInt(JavaRef cls, const std::string& method, const std::vector<std::any>& args) override;
    std::string callStaticString(JavaRef cls, const std::string& method, const std::vector<std::any>& args) override;
    int32_t getStaticIntField(JavaRef cls, const std::string& field) override;
    JavaRef newObject(JavaRef cls, const std::string& signature, const std::vector<std::any>& args) override;
    JavaRef callObjectMethod(JavaRef obj, const std::string& method, const std::string& signature,
                             const std::vector<std::any>& args) override;
    int32_t callIntMethod(JavaRef obj, const std::string& method, const std::string& signature,
                          const std::vector<std::any>& args) override;
    void callVoidMethod(JavaRef obj, const std::string& method, const std::string& signature,
                        const std::vector<std::any>& args) override;
    JavaRef newByteArray(const std::vector<uint8_t>& bytes) override;
    void release(JavaRef ref) override;

    // Releases every reference still held, newest first (also done when the
    // bridge goes).
    void releaseAll();
    // Global references held now, and every reference ever released, in
    // the order of release (tests check both).
    size_t liveReferences() const;
    std::vector<JavaRef> releaseOrder() const;

    // The calling thread's JNI environment, attaching the thread when needed.
    JNIEnv* env();

private:
    enum class Result { Void, Int, String };
    struct StaticMethod {
        jmethodID id = nullptr;
        std::string parameters;  // one JNI type code per parameter ('L' for objects)
    };

    jobject lookup(JavaRef ref) const;
    JavaRef keep(JNIEnv* e, jobject local);
    // Throws JavaException when an exception is pending (and clears it).
    void check(JNIEnv* e);
    const StaticMethod& staticMethod(JNIEnv* e, JavaRef cls, const std::string& name,
                                     const std::vector<std::any>& args, Result result);
    jvalue callStatic(JavaRef cls, const std::string& method, const std::vector<std::any>& args, Result result,
                      std::string* text);
    jvalue callInstance(JavaRef obj, const std::string& method, const std::string& signature,
                        const std::vector<std::any>& args, char resultCode);
    jobject reflectStaticField(JNIEnv* e, JavaRef cls, const std::string& field);
    // One argument, and all of them, for parameters of those JNI types.
    jvalue toJValue(JNIEnv* e, const std::string& desc, const std::any& arg);
    std::vector<jvalue> toJValues(JNIEnv* e, const std::vector<std::string>& descs, const std::vector<std::any>& args);
    std::string toUtf8(JNIEnv* e, jstring s);
    jstring fromUtf8(JNIEnv* e, const std::string& s);

    JavaVM* vm_;
    mutable std::mutex mutex_;
    std::map<JavaRef, jobject> refs_;
    std::vector<JavaRef> order_;  // acquisition order of the live ones
    std::vector<JavaRef> released_;
    JavaRef next_ = 1;
    std::map<std::string, StaticMethod> methods_;
};

// A JVM started in this process (desktop builds and tests; a phone's VM comes
// from the system). One per process, as JNI allows.
class JavaVirtualMachine {
public:
    // Starts the VM with that class path; throws std::runtime_error when it
    // cannot start (no libjvm, bad options) or when one was already started.
    static JavaVM* start(const std::string& classPath, const std::vector<std::string>& options = {});
    // The started VM, or nullptr.
    static JavaVM* get();
};

}  // namespace engine::android
