#pragma once
// Java classes simulated in C++: a class is a set of named static methods and
// static object fields. Records every reference handed out and released, so
// tests can check release order.
#include "engine/android/JavaBridge.h"

namespace engine::android {

struct SimulatedJavaClass {
    using Method = std::function<std::any(const std::vector<std::any>& args)>;
    std::map<std::string, Method> staticMethods;
    // Static object fields: their value is the name of a simulated object.
    std::map<std::string, std::string> staticObjectFields;
};

class SimulatedJavaBridge : public JavaBridge {
public:
    SimulatedJavaBridge();

    void defineClass(const std::string& name, SimulatedJavaClass cls);
    bool hasClass(const std::string& name) const { return classes_.count(name) != 0; }

    JavaRef findClass(const std::string& className) override;
    JavaRef getStaticObjectField(JavaRef cls, const std::string& field) override;
    void callStaticVoid(JavaRef cls, const std::string& method, const std::vector<std::any>& args) override;
    int32_t callStaticInt(JavaRef cls, const std::string& method, const std::vector<std::any>& args) override;
    std::string callStaticString(JavaRef cls, const std::string& method, const std::vector<std::any>& args) override;
    void release(JavaRef ref) override;

    // What each reference stands for ("class:NAME" or "object:NAME").
    std::string describe(JavaRef ref) const;
    std::vector<JavaRef> liveRefs() const;
    // Released references, in release order, described.
    const std::vector<std::string>& releaseLog() const { return releaseLog_; }

private:
    std::any call(JavaRef cls, const std::string& method, const std::vector<std::any>& args);
    JavaRef issue(const std::string& description);

    std::map<std::string, SimulatedJavaClass> classes_;
    std::map<JavaRef, std::string> live_;
    std::vector<std::string> releaseLog_;
    JavaRef next_ = 1;
};

}  // namespace engine::android
