#pragma once
// The engine's bridge into Java: static fields and static calls of Java
// classes, reached through reference handles that the caller releases. On a
// phone this sits on JNI; on the desktop and in tests Java classes are
// simulated by C++ handlers registered by name.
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
