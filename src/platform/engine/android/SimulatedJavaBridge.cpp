/*
 * Simulates Java with tables of C++ handlers. findClass, newObject and object results hand out
 * numbered references; a later call maps its number back to a class or object, finds the handler
 * by name and checks the type of what it returned. Two maps share the numbers: one describes every
 * live reference, the other holds the object for those that have one. Classes and named objects
 * must be defined before they are looked up.
 */
#include "engine/android/SimulatedJavaBridge.h"

namespace engine::android {

std::any SimulatedJavaObject::call(const std::string& method, const std::string& signature,
                                   const std::vector<std::any>& args) {
    auto m = methods.find(method);
    if (m == methods.end()) throw JavaException("java.lang.NoSuchMethodError", className_ + "." + method + signature);
    // The signature is passed on unchecked; a handler with several overloads has to tell them
    // apart itself.
    return m->second(signature, args);
}

SimulatedJavaBridge::SimulatedJavaBridge() {
    // The desktop "activity" is a plain object with no behaviour of its own
    // until one is given with defineObject.
    SimulatedJavaClass player;
    // The value is an object's name, resolved on each read of the field, so an object defined
    // later under this name is found by the next read.
    player.staticObjectFields[kCurrentActivityField] = "DesktopActivity";
    defineClass(kPlayerClass, std::move(player));
}

void SimulatedJavaBridge::defineClass(const std::string& name, SimulatedJavaClass cls) {
    classes_[name] = std::move(cls);
}

void SimulatedJavaBridge::defineObject(const std::string& name, SimulatedObjectPtr object) {
    namedObjects_[name] = std::move(object);
}

// Every call gives a new number, even for an object that already has one, so each reference must
// be released separately. A reference without an object is live but has no methods.
JavaRef SimulatedJavaBridge::issue(const std::string& description, SimulatedObjectPtr object) {
    JavaRef ref = next_++;
    live_[ref] = description;
    if (object) objects_[ref] = std::move(object);
    return ref;
}

JavaRef SimulatedJavaBridge::wrap(SimulatedObjectPtr object) {
    if (!object) return 0;
    // Built before the move below, which leaves the pointer empty.
    const std::string description = "object:" + object->className();
    return issue(description, std::move(object));
}

SimulatedObjectPtr SimulatedJavaBridge::objectOf(JavaRef ref) const {
    auto it = objects_.find(ref);
    return it == objects_.end() ? nullptr : it->second;
}

const SimulatedJavaClass& SimulatedJavaBridge::classOf(JavaRef cls) const {
    auto it = live_.find(cls);
    // Only a description that starts with "class:" passes, so an object reference or a released
    // class fails here. The 6 below is the length of that prefix: "class:java.lang.Long" gives
    // "java.lang.Long".
    if (it == live_.end() || it->second.rfind("class:", 0) != 0)
        throw JavaException("java.lang.NullPointerException", "not a live class reference");
    return classes_.at(it->second.substr(6));
}

JavaRef SimulatedJavaBridge::findClass(const std::string& className) {
    if (!classes_.count(className))
        throw JavaException("java.lang.ClassNotFoundException", className);
    return issue("class:" + className);
}

JavaRef SimulatedJavaBridge::getStaticObjectField(JavaRef cls, const std::string& field) {
    const auto& fields = classOf(cls).staticObjectFields;
    auto f = fields.find(field);
    if (f == fields.end()) throw JavaException("java.lang.NoSuchFieldError", field);
    if (f->second.empty()) return 0;  // a field holding null
    auto named = namedObjects_.find(f->second);
    // A name with no object defined still gives a live, non-null reference. Calling a method on it
    // then fails with NoSuchMethodError, not as a call on null.
    return issue("object:" + f->second, named == namedObjects_.end() ? nullptr : named->second);
}

int32_t SimulatedJavaBridge::getStaticIntField(JavaRef cls, const std::string& field) {
    const auto& fields = classOf(cls).staticIntFields;
    auto f = fields.find(field);
    // A field registered with an empty function counts as missing; calling it would throw
    // std::bad_function_call instead of a JavaException.
    if (f == fields.end() || !f->second) throw JavaException("java.lang.NoSuchFieldError", field);
    return f->second();
}

std::any SimulatedJavaBridge::call(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    const auto& methods = classOf(cls).staticMethods;
    auto m = methods.find(method);
    if (m == methods.end()) throw JavaException("java.lang.NoSuchMethodError", method);
    return m->second(args);
}

void SimulatedJavaBridge::callStaticVoid(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    call(cls, method, args);
}

int32_t SimulatedJavaBridge::callStaticInt(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    std::any r = call(cls, method, args);
    // The handler must return exactly int32_t. A bool or an int64_t is not converted and ends in
    // the exception below.
    if (const int32_t* v = std::any_cast<int32_t>(&r)) return *v;
    throw JavaException("java.lang.ClassCastException", method + " did not return an int");
}

std::string SimulatedJavaBridge::callStaticString(JavaRef cls, const std::string& method,
                                                  const std::vector<std::any>& args) {
    std::any r = call(cls, method, args);
    if (const std::string* v = std::any_cast<std::string>(&r)) return *v;
    throw JavaException("java.lang.ClassCastException", method + " did not return a String");
}

JavaRef SimulatedJavaBridge::newObject(JavaRef cls, const std::string& signature, const std::vector<std::any>& args) {
    const SimulatedJavaClass& c = classOf(cls);
    if (!c.constructor) throw JavaException("java.lang.NoSuchMethodError", "<init>" + signature);
    SimulatedObjectPtr object = c.constructor(signature, args);
    // A constructor may not give null, so a successful newObject returns a reference that has an
    // object behind it.
    if (!object) throw JavaException("java.lang.InstantiationException", "<init>" + signature);
    return wrap(std::move(object));
}

std::any SimulatedJavaBridge::callOn(JavaRef obj, const std::string& method, const std::string& signature,
                                     const std::vector<std::any>& args) {
    if (!live_.count(obj)) throw JavaException("java.lang.NullPointerException", "call of " + method + " on null");
    // This copy keeps the object alive while its handler runs, even if the handler releases the
    // reference.
    SimulatedObjectPtr object = objectOf(obj);
    if (!object) throw JavaException("java.lang.NoSuchMethodError", describe(obj) + "." + method + signature);
    return object->call(method, signature, args);
}

JavaRef SimulatedJavaBridge::callObjectMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                              const std::vector<std::any>& args) {
    std::any r = callOn(obj, method, signature, args);
    // An empty result stands for null. A handler that returns an object must return a
    // SimulatedObjectPtr, which gets a reference of its own that the caller releases.
    if (!r.has_value()) return 0;
    if (const SimulatedObjectPtr* o = std::any_cast<SimulatedObjectPtr>(&r)) return wrap(*o);
    throw JavaException("java.lang.ClassCastException", method + " did not return an object");
}

int32_t SimulatedJavaBridge::callIntMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                           const std::vector<std::any>& args) {
    std::any r = callOn(obj, method, signature, args);
    if (const int32_t* v = std::any_cast<int32_t>(&r)) return *v;
    throw JavaException("java.lang.ClassCastException", method + " did not return an int");
}

void SimulatedJavaBridge::callVoidMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                         const std::vector<std::any>& args) {
    // The result is dropped without a check, so a method that returns a value can be called this
    // way too.
    callOn(obj, method, signature, args);
}

JavaRef SimulatedJavaBridge::newByteArray(const std::vector<uint8_t>& bytes) {
    // The state is a std::vector<uint8_t>, the type that a handler taking a byte array must cast
    // to.
    return wrap(std::make_shared<SimulatedJavaObject>(ByteArrayClass, bytes));
}

void SimulatedJavaBridge::release(JavaRef ref) {
    auto it = live_.find(ref);
    if (it == live_.end()) return;
    // Logged before the erase, while the description still exists. Releasing 0 or the same
    // reference twice has already returned, so it adds no entry.
    releaseLog_.push_back(it->second);
    live_.erase(it);
    // Drops only this reference's share of the object; other references or a named object keep it
    // alive.
    objects_.erase(ref);
}

std::string SimulatedJavaBridge::describe(JavaRef ref) const {
    auto it = live_.find(ref);
    // Gives "" for a reference that is not live.
    return it == live_.end() ? std::string() : it->second;
}

std::vector<JavaRef> SimulatedJavaBridge::liveRefs() const {
    std::vector<JavaRef> out;
    for (auto& [ref, d] : live_) out.push_back(ref);
    return out;
}

}  // namespace engine::android
