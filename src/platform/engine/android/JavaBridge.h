#pragma once
// The engine's bridge into Java: static fields and calls of Java classes,
// new objects and calls on them, reached through reference handles that the
// caller releases. On a phone this sits on JNI; on the desktop and in tests
// Java classes are simulated by C++ handlers registered by name.
//
// Arguments are passed as std::any: std::string for a java.lang.String,
// int32_t for an int, int64_t for a long, JavaRef for an object (0 = null).
// Instance calls and constructors name their JNI signature, e.g.
// "(Ljava/lang/String;Ljava/lang/Long;)V", which picks the overload.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::android {

// A Java exception surfaced to C++; typeName is the Java class of the exception.
class JavaException : public std::runtime_error {
public:
    JavaException(std::string typeName, const std::string& message)
        : std::runtime_error(message), typeName_(std::move(typeName)) {}
    const std::string& typeName() const { return typeName_; }

private:
    std::string typeName_;
};

// A local reference to a Java class or object. 0 is the null reference.
using JavaRef = uint64_t;

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // The engine's player class and its static field holding the current activity.
    static constexpr const char* kPlayerClass = "engine.platform.Player";
    static constexpr const char* kCurrentActivityField = "currentActivity";

    // Throws JavaException when the class does not exist.
    virtual JavaRef findClass(const std::string& className) = 0;
    virtual JavaRef getStaticObjectField(JavaRef cls, const std::string& field) = 0;
    virtual void callStaticVoid(JavaRef cls, const std::string& method, const std::vector<std::any>& args) = 0;
    virtual int32_t callStaticInt(JavaRef cls, const std::string& method, const std::vector<std::any>& args) = 0;
    virtual std::string callStaticString(JavaRef cls, const std::string& method, const std::vector<std::any>& args) = 0;
    virtual int32_t getStaticIntField(JavaRef cls, const std::string& field) = 0;

    // A new object through the class's constructor of `signature`.
    virtual JavaRef newObject(JavaRef cls, const std::string& signature, const std::vector<std::any>& args) = 0;
    // Instance calls; an object result is a new reference (0 for null).
    virtual JavaRef callObjectMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                     const std::vector<std::any>& args) = 0;
    virtual int32_t callIntMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                  const std::vector<std::any>& args) = 0;
    virtual void callVoidMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                const std::vector<std::any>& args) = 0;
    // A new Java byte[] holding a copy of `bytes`.
    virtual JavaRef newByteArray(const std::vector<uint8_t>& bytes) = 0;
    // Releasing 0 or an already released reference does nothing.
    virtual void release(JavaRef ref) = 0;

    // The process-wide bridge (a SimulatedJavaBridge off the phone).
    static JavaBridge& current();
    static void setCurrent(std::shared_ptr<JavaBridge> bridge);
};

// Owns a reference and releases it when it goes out of scope.
class ScopedJavaRef {
public:
    ScopedJavaRef() = default;
    ScopedJavaRef(JavaBridge& bridge, JavaRef ref) : bridge_(&bridge), ref_(ref) {}
    ~ScopedJavaRef() { reset(); }
    ScopedJavaRef(ScopedJavaRef&& o) noexcept : bridge_(o.bridge_), ref_(o.ref_) { o.ref_ = 0; }
    ScopedJavaRef& operator=(ScopedJavaRef&& o) noexcept;
    ScopedJavaRef(const ScopedJavaRef&) = delete;
    ScopedJavaRef& operator=(const ScopedJavaRef&) = delete;

    JavaRef get() const { return ref_; }
    void reset();

private:
    JavaBridge* bridge_ = nullptr;
    JavaRef ref_ = 0;
};

}  // namespace engine::android
