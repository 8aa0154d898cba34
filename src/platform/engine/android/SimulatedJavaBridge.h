#pragma once
// Java classes simulated in C++: a class is a set of named static methods,
// static fields and a constructor; an object is a SimulatedJavaObject with
// named instance methods. Records every reference handed out and released,
// so tests can check that every reference is released, and in what order.
#include <memory>

#include "engine/android/JavaBridge.h"

namespace engine::android {

// A simulated Java object. Methods are found by name; the JNI signature is
// passed on for overloads. `state` is whatever the simulation keeps.
class SimulatedJavaObject {
public:
    using Method = std::function<std::any(const std::string& signature, const std::vector<std::any>& args)>;

    explicit SimulatedJavaObject(std::string className, std::any state = {})
        : className_(std::move(className)), state(std::move(state)) {}

    const std::string& className() const { return className_; }
    // Throws java.lang.NoSuchMethodError for an unknown method.
    std::any call(const std::string& method, const std::string& signature, const std::vector<std::any>& args);

    std::map<std::string, Method> methods;

private:
    std::string className_;

public:
    std::any state;
};
using SimulatedObjectPtr = std::shared_ptr<SimulatedJavaObject>;

struct SimulatedJavaClass {
    // Static methods; a method's result may be a SimulatedObjectPtr.
    using Method = std::function<std::any(const std::vector<std::any>& args)>;
    using Constructor = std::function<SimulatedObjectPtr(const std::string& signature, const std::vector<std::any>& args)>;
    std::map<std::string, Method> staticMethods;
    // Static object fields: their value is the name of a simulated object
    // (see defineObject); an empty name is null.
    std::map<std::string, std::string> staticObjectFields;
    // Static int fields, read at each access.
    std::map<std::string, std::function<int32_t()>> staticIntFields;
    // Absent: the class cannot be instantiated.
    Constructor constructor;
};

class SimulatedJavaBridge : public JavaBridge {
public:
    SimulatedJavaBridge();

    void defineClass(const std::string& name, SimulatedJavaClass cls);
    bool hasClass(const std::string& name) const { return classes_.count(name) != 0; }
    // Gives the object named `name` (a static object field's value) its
    // behaviour; a named object without one takes no calls.
    void defineObject(const std::string& name, SimulatedObjectPtr object);
    // The simulated object behind a live reference, nullptr for 0, a class
    // or a released reference.
    SimulatedObjectPtr objectOf(JavaRef ref) const;
    // A new reference to a simulated object (0 for nullptr).
    JavaRef wrap(SimulatedObjectPtr object);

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

    // What each reference stands for ("class:NAME" or "object:NAME").
    std::string describe(JavaRef ref) const;
    std::vector<JavaRef> liveRefs() const;
    // Released references, in release order, described.
    const std::vector<std::string>& releaseLog() const { return releaseLog_; }

    // The class name of simulated byte arrays; their state is std::vector<uint8_t>.
    static constexpr const char* ByteArrayClass = "[B";

private:
    std::any call(JavaRef cls, const std::string& method, const std::vector<std::any>& args);
    const SimulatedJavaClass& classOf(JavaRef cls) const;
    std::any callOn(JavaRef obj, const std::string& method, const std::string& signature,
                    const std::vector<std::any>& args);
    JavaRef issue(const std::string& description, SimulatedObjectPtr object = nullptr);

    std::map<std::string, SimulatedJavaClass> classes_;
    std::map<std::string, SimulatedObjectPtr> namedObjects_;
    std::map<JavaRef, std::string> live_;
    std::map<JavaRef, SimulatedObjectPtr> objects_;
    std::vector<std::string> releaseLog_;
    JavaRef next_ = 1;
};

}  // namespace engine::android
