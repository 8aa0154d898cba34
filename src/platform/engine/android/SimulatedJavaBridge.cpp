#include "engine/android/SimulatedJavaBridge.h"

namespace engine::android {

SimulatedJavaBridge::SimulatedJavaBridge() {
    // The desktop "activity" is a plain object with no behaviour of its own.
    SimulatedJavaClass player;
    player.staticObjectFields[kCurrentActivityField] = "DesktopActivity";
    defineClass(kPlayerClass, std::move(player));
}

void SimulatedJavaBridge::defineClass(const std::string& name, SimulatedJavaClass cls) {
    classes_[name] = std::move(cls);
}

JavaRef SimulatedJavaBridge::issue(const std::string& description) {
    JavaRef ref = next_++;
    live_[ref] = description;
    return ref;
}

JavaRef SimulatedJavaBridge::findClass(const std::string& className) {
    if (!classes_.count(className))
        throw JavaException("java.lang.ClassNotFoundException", className);
    return issue("class:" + className);
}

JavaRef SimulatedJavaBridge::getStaticObjectField(JavaRef cls, const std::string& field) {
    auto it = live_.find(cls);
    if (it == live_.end() || it->second.rfind("class:", 0) != 0)
        throw JavaException("java.lang.NullPointerException", "not a live class reference");
    const auto& fields = classes_.at(it->second.substr(6)).staticObjectFields;
    auto f = fields.find(field);
    if (f == fields.end()) throw JavaException("java.lang.NoSuchFieldError", field);
    return issue("object:" + f->second);
}

std::any SimulatedJavaBridge::call(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    auto it = live_.find(cls);
    if (it == live_.end() || it->second.rfind("class:", 0) != 0)
        throw JavaException("java.lang.NullPointerException", "not a live class reference");
    const auto& methods = classes_.at(it->second.substr(6)).staticMethods;
    auto m = methods.find(method);
    if (m == methods.end()) throw JavaException("java.lang.NoSuchMethodError", method);
    return m->second(args);
}

void SimulatedJavaBridge::callStaticVoid(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    call(cls, method, args);
}

int32_t SimulatedJavaBridge::callStaticInt(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    std::any r = call(cls, method, args);
    if (const int32_t* v = std::any_cast<int32_t>(&r)) return *v;
    throw JavaException("java.lang.ClassCastException", method + " did not return an int");
}

std::string SimulatedJavaBridge::callStaticString(JavaRef cls, const std::string& method,
                                                  const std::vector<std::any>& args) {
    std::any r = call(cls, method, args);
    if (const std::string* v = std::any_cast<std::string>(&r)) return *v;
    throw JavaException("java.lang.ClassCastException", method + " did not return a String");
}

void SimulatedJavaBridge::release(JavaRef ref) {
    auto it = live_.find(ref);
    if (it == live_.end()) return;
    releaseLog_.push_back(it->second);
    live_.erase(it);
}

std::string SimulatedJavaBridge::describe(JavaRef ref) const {
    auto it = live_.find(ref);
    return it == live_.end() ? std::string() : it->second;
}

std::vector<JavaRef> SimulatedJavaBridge::liveRefs() const {
    std::vector<JavaRef> out;
    for (auto& [ref, d] : live_) out.push_back(ref);
    return out;
}

}  // namespace engine::android
