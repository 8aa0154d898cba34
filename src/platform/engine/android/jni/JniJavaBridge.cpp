/*
 * Carries out Java calls from C++ by turning numbered references and std::any arguments into JNI
 * handles and jvalues. A call gets the thread's environment from env(), usually opens a local
 * frame, resolves its target with lookup(), converts arguments with toJValues(), and lets check()
 * turn a pending Java exception into a C++ one. Objects that outlive the call go through keep(),
 * which gives them a number that release() later retires. One mutex guards the reference tables
 * and the cache of static methods; it is not recursive, so Java is called, and lookup() used,
 * without holding it.
 */
#include "engine/android/jni/JniJavaBridge.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/ScopeGuard.h"

namespace engine::android {
namespace {

// Detaches a thread the bridge attached, when the thread ends.
struct ThreadAttachment {
    // Stays null on a thread that something else attached, so that thread is not detached from
    // here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// Local references a frame must have room for; PushLocalFrame takes this as a minimum to reserve.
constexpr jint kLocalFrame = 32;

// FindClass wants slashes between packages: "java.lang.String" becomes "java/lang/String". A name
// already written with slashes passes unchanged.
std::string jniClassName(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

// "(Ljava/lang/String;I[B)V" -> {"Ljava/lang/String;", "I", "[B"} and "V".
void splitSignature(const std::string& signature, std::vector<std::string>& params, std::string& result) {
    // The shortest signature accepted is three characters long, such as "()V".
    if (signature.size() < 3 || signature[0] != '(') throw std::invalid_argument("malformed JNI signature " + signature);
    size_t i = 1;
    // Reads one type starting at `at` and leaves `at` just behind it. Leading brackets belong to
    // the type, so "[[I" is one parameter, and a class type runs up to and including its
    // semicolon.
    auto one = [&](size_t& at) {
        const size_t start = at;
        while (at < signature.size() && signature[at] == '[') ++at;
        if (at >= signature.size()) throw std::invalid_argument("malformed JNI signature " + signature);
        if (signature[at] == 'L') {
            const size_t end = signature.find(';', at);
            if (end == std::string::npos) throw std::invalid_argument("malformed JNI signature " + signature);
            at = end;
        }
        // Steps over the semicolon of a class type or over the single letter of a primitive; that
        // letter is not checked here.
        ++at;
        return signature.substr(start, at - start);
    };
    while (i < signature.size() && signature[i] != ')') params.push_back(one(i));
    // The parameters ran to the end without a closing parenthesis, as in "(I".
    if (i >= signature.size()) throw std::invalid_argument("malformed JNI signature " + signature);
    ++i;
    result = one(i);
    // Nothing may follow the result type: "()VV" is refused.
    if (i != signature.size()) throw std::invalid_argument("malformed JNI signature " + signature);
}

// These labels decide which parameters fit in staticMethod(), form part of its cache key and
// appear in error messages. The held type must match exactly: a string literal put into a std::any
// is a const char*, not a std::string, so it gets its raw type name and fits no parameter.
std::string kindOf(const std::any& a) {
    if (a.type() == typeid(std::string)) return "String";
    if (a.type() == typeid(int32_t)) return "int";
    if (a.type() == typeid(int64_t)) return "long";
    if (a.type() == typeid(bool)) return "boolean";
    if (a.type() == typeid(JavaRef)) return "object";
    return a.type().name();
}

// Compares with names as Class.getName() gives them. A null reference fits any parameter type
// except these.
bool isPrimitiveName(const std::string& n) {
    return n == "int" || n == "long" || n == "boolean" || n == "byte" || n == "char" || n == "short" ||
           n == "float" || n == "double" || n == "void";
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM* vm) : vm_(vm) {
    // env() uses the pointer without another test, so null is refused here.
    if (!vm_) throw std::invalid_argument("JniJavaBridge needs a Java VM");
}

// Deleting global references needs env(), so the VM must outlive the bridge.
JniJavaBridge::~JniJavaBridge() { releaseAll(); }

void JniJavaBridge::releaseAll() {
    std::vector<JavaRef> left;
    {
        std::lock_guard lock(mutex_);
        // Works on a copy because release() takes the same mutex and removes entries from order_.
        // A reference that another thread releases in the meantime is skipped by release().
        left = order_;
    }
    // References acquired as 1, 2, 3 are released as 3, 2, 1.
    for (auto it = left.rbegin(); it != left.rend(); ++it) release(*it);
}

JNIEnv* JniJavaBridge::env() {
    JNIEnv* e = nullptr;
    // Version 1.6 is enough for the calls made here and is supported both by Android's VM and by
    // the desktop VM started below.
    const jint got = vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (got == JNI_OK) return e;
    // Only a detached thread can be helped by attaching it; any other result, such as an
    // unsupported version, is an error.
    if (got != JNI_EDETACHED) throw JavaException("java.lang.InternalError", "no JNI environment for this thread");
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK)
        throw JavaException("java.lang.InternalError", "this thread cannot be attached to the Java VM");
    // Set only after attaching succeeded, so the thread's exit undoes exactly the attachment made
    // here.
    t_attachment.vm = vm_;
    return e;
}

size_t JniJavaBridge::liveReferences() const {
    std::lock_guard lock(mutex_);
    return refs_.size();
}

std::vector<JavaRef> JniJavaBridge::releaseOrder() const {
    std::lock_guard lock(mutex_);
    return released_;
}

// Number 0 stands for Java null; a number that is not live throws. The lock covers just the
// search, so the caller must keep the reference unreleased while it uses the returned handle.
jobject JniJavaBridge::lookup(JavaRef ref) const {
    if (ref == 0) return nullptr;
    std::lock_guard lock(mutex_);
    auto it = refs_.find(ref);
    if (it == refs_.end()) throw std::invalid_argument("unknown or released Java reference " + std::to_string(ref));
    return it->second;
}

// Takes over the local reference: it is deleted here and must not be used afterwards. Null gives 0
// and records nothing.
JavaRef JniJavaBridge::keep(JNIEnv* e, jobject local) {
    if (!local) return 0;
    // The global reference has to be made while the local one still exists, since the local one
    // may be all that keeps the object alive.
    jobject global = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    if (!global) throw JavaException("java.lang.OutOfMemoryError", "no global reference left");
    std::lock_guard lock(mutex_);
    // Numbering starts at 1, leaving 0 for null, and moves on with each reference, so a released
    // number stays unknown instead of naming a newer object.
    const JavaRef ref = next_++;
    refs_[ref] = global;
    order_.push_back(ref);
    return ref;
}

void JniJavaBridge::release(JavaRef ref) {
    jobject global = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto it = refs_.find(ref);
        // Makes a second release, and a release of 0, do nothing.
        if (it == refs_.end()) return;
        global = it->second;
        refs_.erase(it);
        // keep() adds to refs_ and order_ under one lock, so a number found in refs_ is also
        // present here.
        order_.erase(std::find(order_.begin(), order_.end(), ref));
        released_.push_back(ref);
    }
    // The entry is already gone from refs_, so of two threads releasing the same number only one
    // gets here.
    env()->DeleteGlobalRef(global);
}

std::string JniJavaBridge::toUtf8(JNIEnv* e, jstring s) {
    // A null Java string becomes an empty one; callers cannot tell the two apart.
    if (!s) return {};
    // String.getBytes("UTF-8"): JNI's own UTF is modified UTF-8.
    jclass stringClass = e->GetObjectClass(s);
    // The difference shows in embedded zeros, which modified UTF-8 writes as two bytes, and in
    // characters above U+FFFF, which it writes as six bytes instead of four.
    jmethodID getBytes = e->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = e->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(e->CallObjectMethod(s, getBytes, charset));
    // Must come before the array is touched, since a failed call leaves no array to measure.
    check(e);
    // Counts bytes, not characters: a string holding only "é" gives 2.
    const jsize n = e->GetArrayLength(bytes);
    std::string out(static_cast<size_t>(n), '\0');
    e->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// The reverse of toUtf8(), by way of new String(bytes, "UTF-8"). The length is passed along, so
// embedded zeros survive. The result and the helper objects are local references in the caller's
// frame.
jstring JniJavaBridge::fromUtf8(JNIEnv* e, const std::string& s) {
    jbyteArray bytes = e->NewByteArray(static_cast<jsize>(s.size()));
    e->SetByteArrayRegion(bytes, 0, static_cast<jsize>(s.size()), reinterpret_cast<const jbyte*>(s.data()));
    jclass stringClass = e->FindClass("java/lang/String");
    jmethodID ctor = e->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    auto out = static_cast<jstring>(e->NewObject(stringClass, ctor, bytes, e->NewStringUTF("UTF-8")));
    check(e);
    return out;
}

void JniJavaBridge::check(JNIEnv* e) {
    if (!e->ExceptionCheck()) return;
    jthrowable thrown = e->ExceptionOccurred();
    // Cleared before anything else, because most JNI functions may not be called while an
    // exception is pending. `thrown` still refers to the exception object.
    e->ExceptionClear();
    std::string type = "java.lang.Throwable";
    std::string message;
    jclass classClass = e->FindClass("java/lang/Class");
    jclass throwable = e->FindClass("java/lang/Throwable");
    if (classClass && throwable) {
        jmethodID getName = e->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
        jmethodID getMessage = e->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;");
        // getName runs on the exception's own class, giving for example
        // "java.lang.IllegalStateException". If that call throws, the default type stays and the
        // new exception is dropped.
        auto name = static_cast<jstring>(e->CallObjectMethod(e->GetObjectClass(thrown), getName));
        if (!e->ExceptionCheck() && name) type = toUtf8(e, name);
        e->ExceptionClear();
        auto text = static_cast<jstring>(e->CallObjectMethod(thrown, getMessage));
        if (!e->ExceptionCheck() && text) message = toUtf8(e, text);
        e->ExceptionClear();
    }
    // Also covers a failed FindClass above, which skips the block and leaves its own exception
    // pending.
    e->ExceptionClear();
    // An exception with a null or empty message reports its class name as the message.
    throw JavaException(type, message.empty() ? type : message);
}

// Converts one argument for a parameter of JNI type `desc`; strings made
// here are local references of the caller's frame.
jvalue JniJavaBridge::toJValue(JNIEnv* e, const std::string& desc, const std::any& a) {
    jvalue v{};
    // The first character of the descriptor selects the case. Leaving the switch by break means
    // the argument does not fit and ends in the throw below; JNI itself does not check argument
    // types.
    switch (desc[0]) {
        case 'Z':
            if (a.type() != typeid(bool)) break;
            v.z = std::any_cast<bool>(a) ? JNI_TRUE : JNI_FALSE;
            return v;
        case 'I':
            // A 64-bit value is refused rather than narrowed to an int.
            if (a.type() != typeid(int32_t)) break;
            v.i = std::any_cast<int32_t>(a);
            return v;
        case 'J':
            // Widening is allowed: an int32_t of 5 is passed as the long 5.
            if (a.type() == typeid(int64_t)) v.j = std::any_cast<int64_t>(a);
            else if (a.type() == typeid(int32_t)) v.j = std::any_cast<int32_t>(a);
            else break;
            return v;
        case 'L':
        case '[':
            if (a.type() == typeid(JavaRef)) {
                // Reference 0 passes null. The object's class is not compared with `desc`, so the
                // caller must see to it that the two agree.
                v.l = lookup(std::any_cast<JavaRef>(a));
                return v;
            }
            // A new Java string is made only for parameter types that a String can be assigned to.
            if (a.type() == typeid(std::string) && (desc == "Ljava/lang/String;" || desc == "Ljava/lang/Object;" ||
                                                   desc == "Ljava/lang/CharSequence;")) {
                v.l = fromUtf8(e, std::any_cast<std::string>(a));
                return v;
            }
            break;
        // Byte, char, short, float and double parameters end here: a signature may name them, but
        // no argument can be passed for them.
        default: break;
    }
    throw std::invalid_argument("a " + kindOf(a) + " argument cannot be passed as " + desc);
}

std::vector<jvalue> JniJavaBridge::toJValues(JNIEnv* e, const std::vector<std::string>& descs,
                                             const std::vector<std::any>& args) {
    std::vector<jvalue> values;
    values.reserve(args.size());
    // `descs` needs an entry for each argument; the callers compare the counts or build the list
    // from the arguments.
    for (size_t i = 0; i < args.size(); ++i) values.push_back(toJValue(e, descs[i], args[i]));
    return values;
}

const JniJavaBridge::StaticMethod& JniJavaBridge::staticMethod(JNIEnv* e, JavaRef cls, const std::string& name,
                                                                const std::vector<std::any>& args, Result result) {
    jclass klass = static_cast<jclass>(lookup(cls));
    jclass classClass = e->FindClass("java/lang/Class");
    jmethodID getName = e->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    // Keying by class name lets several references to one class share cache entries.
    const std::string className = toUtf8(e, static_cast<jstring>(e->CallObjectMethod(klass, getName)));
    // With a string and an int32_t, method "f" of class "A" asked for an int gives
    // "A#f#1,String,int". A byte array argument adds ",object:[B", a null reference just
    // ",object".
    std::string key = className + "#" + name + "#" + std::to_string(static_cast<int>(result));
    for (const auto& a : args) {
        key += "," + kindOf(a);
        // An object argument's own class picks among overloads (byte[] or Object[]).
        if (a.type() == typeid(JavaRef))
            if (jobject arg = lookup(std::any_cast<JavaRef>(a)))
                key += ":" + toUtf8(e, static_cast<jstring>(e->CallObjectMethod(e->GetObjectClass(arg), getName)));
    }
    {
        std::lock_guard lock(mutex_);
        // The reference stays valid after unlocking: map entries do not move on insertion, and
        // nothing erases from methods_.
        if (auto it = methods_.find(key); it != methods_.end()) return it->second;
    }
    // getMethods() yields public methods, including static ones inherited from superclasses.
    jmethodID getMethods = e->GetMethodID(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    jclass methodClass = e->FindClass("java/lang/reflect/Method");
    jmethodID methodName = e->GetMethodID(methodClass, "getName", "()Ljava/lang/String;");
    jmethodID modifiers = e->GetMethodID(methodClass, "getModifiers", "()I");
    jmethodID parameterTypes = e->GetMethodID(methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
    jmethodID returnType = e->GetMethodID(methodClass, "getReturnType", "()Ljava/lang/Class;");
    auto methods = static_cast<jobjectArray>(e->CallObjectMethod(klass, getMethods));
    check(e);
    // The result type must match exactly: a method returning long does not serve a request for an
    // int.
    const char* wanted = result == Result::Void ? "void" : result == Result::Int ? "int" : "java.lang.String";
    constexpr jint kStatic = 0x0008;
    const jsize count = e->GetArrayLength(methods);
    for (jsize i = 0; i < count; ++i) {
        jobject m = e->GetObjectArrayElement(methods, i);
        if (toUtf8(e, static_cast<jstring>(e->CallObjectMethod(m, methodName))) != name ||
            (e->CallIntMethod(m, modifiers) & kStatic) == 0 ||
            toUtf8(e, static_cast<jstring>(e->CallObjectMethod(e->CallObjectMethod(m, returnType), getName))) != wanted) {
            e->DeleteLocalRef(m);
            continue;
        }
        auto params = static_cast<jobjectArray>(e->CallObjectMethod(m, parameterTypes));
        if (e->GetArrayLength(params) != static_cast<jsize>(args.size())) continue;
        std::string codes;
        bool fits = true;
        for (size_t p = 0; p < args.size() && fits; ++p) {
            auto type = static_cast<jclass>(e->GetObjectArrayElement(params, static_cast<jsize>(p)));
            const std::string typeName = toUtf8(e, static_cast<jstring>(e->CallObjectMethod(type, getName)));
            const std::string kind = kindOf(args[p]);
            if (kind == "String") fits = typeName == "java.lang.String" || typeName == "java.lang.Object" ||
                                         typeName == "java.lang.CharSequence";
            else if (kind == "int") fits = typeName == "int" || typeName == "long";
            else if (kind == "long") fits = typeName == "long";
            else if (kind == "boolean") fits = typeName == "boolean";
            else if (kind == "object") {
                jobject arg = lookup(std::any_cast<JavaRef>(args[p]));
                // Null fits any object type; otherwise the object must be an instance of the
                // parameter's class, so a byte array fits byte[] or Object but not Object[].
                fits = !isPrimitiveName(typeName) && (!arg || e->IsInstanceOf(arg, type));
            } else fits = false;
            // Records what the parameter is, not what the argument was. A method taking (String,
            // int, long), called with a string and two int32_t, gives "LIJ", and the last argument
            // is then widened. Arrays count as 'L'.
            codes += typeName == "int" ? 'I' : typeName == "long" ? 'J' : typeName == "boolean" ? 'Z' : 'L';
            e->DeleteLocalRef(type);
        }
        if (!fits) continue;
        StaticMethod found{e->FromReflectedMethod(m), codes};
        std::lock_guard lock(mutex_);
        // Only hits are stored; a failed search is repeated on the next call.
        return methods_[key] = found;
    }
    std::string kinds;
    for (const auto& a : args) kinds += (kinds.empty() ? "" : ", ") + kindOf(a);
    throw JavaException("java.lang.NoSuchMethodError",
                        "no public static " + std::string(wanted) + " " + className + "." + name + "(" + kinds + ")");
}

jvalue JniJavaBridge::callStatic(JavaRef cls, const std::string& method, const std::vector<std::any>& args,
                                 Result result, std::string* text) {
    JNIEnv* e = env();
    // A failed push leaves an OutOfMemoryError pending, which check() throws before the guard
    // exists, so no frame is popped that was not pushed.
    if (e->PushLocalFrame(kLocalFrame) != 0) check(e);
    // Frees the call's local references on return and on a throw alike.
    ScopeGuard pop([e] { e->PopLocalFrame(nullptr); });
    const StaticMethod& m = staticMethod(e, cls, method, args, result);
    std::vector<std::string> descs;
    for (size_t i = 0; i < args.size(); ++i) {
        const char code = m.parameters[i];
        // The cache keeps only 'L' for objects, so the argument chooses the descriptor. A string
        // is given String even where the parameter is Object or CharSequence, which is what makes
        // toJValue() build a Java string.
        descs.push_back(code == 'L' ? (args[i].type() == typeid(std::string) ? "Ljava/lang/String;" : "Ljava/lang/Object;")
                                    : std::string(1, code));
    }
    std::vector<jvalue> values = toJValues(e, descs, args);
    auto klass = static_cast<jclass>(lookup(cls));
    jvalue out{};
    switch (result) {
        case Result::Void: e->CallStaticVoidMethodA(klass, m.id, values.data()); break;
        case Result::Int: out.i = e->CallStaticIntMethodA(klass, m.id, values.data()); break;
        case Result::String: out.l = e->CallStaticObjectMethodA(klass, m.id, values.data()); break;
    }
    check(e);
    // Read before the frame, and the string with it, goes.
    if (result == Result::String && text) *text = toUtf8(e, static_cast<jstring>(out.l));
    // For a String result, out.l dies with the frame; callers use `text` instead.
    return out;
}

void JniJavaBridge::callStaticVoid(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    callStatic(cls, method, args, Result::Void, nullptr);
}

int32_t JniJavaBridge::callStaticInt(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    return callStatic(cls, method, args, Result::Int, nullptr).i;
}

std::string JniJavaBridge::callStaticString(JavaRef cls, const std::string& method, const std::vector<std::any>& args) {
    std::string text;
    callStatic(cls, method, args, Result::String, &text);
    return text;
}

JavaRef JniJavaBridge::findClass(const std::string& className) {
    JNIEnv* e = env();
    jclass local = e->FindClass(jniClassName(className).c_str());
    // A class that is not found leaves an exception pending, so this throws and keep() is not
    // reached.
    check(e);
    return keep(e, local);
}

// Going through java.lang.reflect.Field spares the caller a type descriptor. Class.getField()
// finds public fields only, inherited ones included. The returned local reference belongs to the
// caller's frame.
jobject JniJavaBridge::reflectStaticField(JNIEnv* e, JavaRef cls, const std::string& field) {
    jclass classClass = e->FindClass("java/lang/Class");
    jmethodID getField = e->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    jobject f = e->CallObjectMethod(lookup(cls), getField, fromUtf8(e, field));
    check(e);
    return f;
}

JavaRef JniJavaBridge::getStaticObjectField(JavaRef cls, const std::string& field) {
    JNIEnv* e = env();
    if (e->PushLocalFrame(kLocalFrame) != 0) check(e);
    // Declared outside the block because the guard replaces it, on leaving the block, with a
    // reference valid in the outer frame.
    jobject value = nullptr;
    {
        ScopeGuard pop([e, &value] { value = e->PopLocalFrame(value); });
        jobject f = reflectStaticField(e, cls, field);
        jclass fieldClass = e->FindClass("java/lang/reflect/Field");
        jmethodID get = e->GetMethodID(fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
        // A static field needs no receiver, hence the null. A primitive field would come back
        // boxed, an int as an Integer.
        value = e->CallObjectMethod(f, get, nullptr);
        // The result of a call that threw must not be used, so null is what goes through
        // PopLocalFrame.
        if (e->ExceptionCheck()) value = nullptr;
    }
    check(e);
    return keep(e, value);
}

int32_t JniJavaBridge::getStaticIntField(JavaRef cls, const std::string& field) {
    JNIEnv* e = env();
    if (e->PushLocalFrame(kLocalFrame) != 0) check(e);
    ScopeGuard pop([e] { e->PopLocalFrame(nullptr); });
    jobject f = reflectStaticField(e, cls, field);
    jclass fieldClass = e->FindClass("java/lang/reflect/Field");
    // Field.getInt() also widens byte, short and char fields; other types make it throw.
    jmethodID getInt = e->GetMethodID(fieldClass, "getInt", "(Ljava/lang/Object;)I");
    const jint v = e->CallIntMethod(f, getInt, nullptr);
    check(e);
    return v;
}

jvalue JniJavaBridge::callInstance(JavaRef obj, const std::string& method, const std::string& signature,
                                   const std::vector<std::any>& args, char resultCode) {
    std::vector<std::string> params;
    std::string result;
    splitSignature(signature, params, result);
    // JNI reads as many values as the signature names, so a shorter list would be read past its
    // end.
    if (params.size() != args.size())
        throw std::invalid_argument(method + signature + " takes " + std::to_string(params.size()) + " arguments, not " +
                                    std::to_string(args.size()));
    const bool isObjectResult = result[0] == 'L' || result[0] == '[';
    // 'L' stands for any object or array result; other codes must match exactly. "()[B" passes for
    // 'L', while "()Z" asked for as 'I' throws, so a boolean method cannot be called through
    // callIntMethod().
    if ((resultCode == 'L') != isObjectResult || (resultCode != 'L' && result[0] != resultCode))
        throw std::invalid_argument(method + signature + " does not return what the call asks for");
    JNIEnv* e = env();
    if (e->PushLocalFrame(kLocalFrame) != 0) check(e);
    jvalue out{};
    jobject objectResult = nullptr;
    {
        // An object result survives the frame as a new local reference.
        ScopeGuard pop([e, &objectResult] { objectResult = e->PopLocalFrame(objectResult); });
        jobject target = lookup(obj);
        if (!target) throw JavaException("java.lang.NullPointerException", method + " on a null reference");
        // Looked up on the object's own class at each call, with the full signature selecting the
        // overload.
        jmethodID id = e->GetMethodID(e->GetObjectClass(target), method.c_str(), signature.c_str());
        check(e);
        std::vector<jvalue> values = toJValues(e, params, args);
        if (resultCode == 'V') e->CallVoidMethodA(target, id, values.data());
        else if (resultCode == 'I') out.i = e->CallIntMethodA(target, id, values.data());
        else objectResult = e->CallObjectMethodA(target, id, values.data());
        if (e->ExceptionCheck()) objectResult = nullptr;
    }
    // Runs after the pop; the exception stays pending across it.
    check(e);
    // This local reference lies in the frame of the caller, who has to dispose of it;
    // callObjectMethod() hands it to keep().
    if (resultCode == 'L') out.l = objectResult;
    return out;
}

JavaRef JniJavaBridge::newObject(JavaRef cls, const std::string& signature, const std::vector<std::any>& args) {
    // JNI treats a constructor as a method named "<init>" returning void, so one taking an int has
    // the signature "(I)V".
    if (signature.empty() || signature.back() != 'V')
        throw std::invalid_argument("a constructor's signature returns V: " + signature);
    std::vector<std::string> params;
    std::string result;
    splitSignature(signature, params, result);
    if (params.size() != args.size()) throw std::invalid_argument("<init>" + signature + ": wrong number of arguments");
    JNIEnv* e = env();
    if (e->PushLocalFrame(kLocalFrame) != 0) check(e);
    jobject made = nullptr;
    {
        // As in callInstance(), the new object is carried out of the frame before the exception
        // check and keep().
        ScopeGuard pop([e, &made] { made = e->PopLocalFrame(made); });
        auto klass = static_cast<jclass>(lookup(cls));
        if (!klass) throw JavaException("java.lang.NullPointerException", "constructor of a null class");
        jmethodID id = e->GetMethodID(klass, "<init>", signature.c_str());
        check(e);
        std::vector<jvalue> values = toJValues(e, params, args);
        made = e->NewObjectA(klass, id, values.data());
        if (e->ExceptionCheck()) made = nullptr;
    }
    check(e);
    return keep(e, made);
}

JavaRef JniJavaBridge::callObjectMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                        const std::vector<std::any>& args) {
    jobject local = callInstance(obj, method, signature, args, 'L').l;
    return keep(env(), local);
}

int32_t JniJavaBridge::callIntMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                     const std::vector<std::any>& args) {
    return callInstance(obj, method, signature, args, 'I').i;
}

void JniJavaBridge::callVoidMethod(JavaRef obj, const std::string& method, const std::string& signature,
                                   const std::vector<std::any>& args) {
    callInstance(obj, method, signature, args, 'V');
}

JavaRef JniJavaBridge::newByteArray(const std::vector<uint8_t>& bytes) {
    JNIEnv* e = env();
    jbyteArray array = e->NewByteArray(static_cast<jsize>(bytes.size()));
    // When the array could not be allocated, this throws before the copy below would use a null
    // array.
    check(e);
    e->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    check(e);
    // The one local reference made here is deleted by keep(), so no frame is needed. An empty
    // vector gives a zero-length array, not null.
    return keep(e, array);
}

namespace {
// Set once, after a successful start, and read without a lock.
JavaVM* g_vm = nullptr;
}

JavaVM* JavaVirtualMachine::start(const std::string& classPath, const std::vector<std::string>& options) {
    if (g_vm) throw std::runtime_error("a Java VM is already running in this process");
    std::vector<std::string> texts{"-Djava.class.path=" + classPath, "-Xrs"};  // -Xrs: the game keeps its signals
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    // The options point into the strings of `texts`, which must therefore not change or go away
    // before JNI_CreateJavaVM returns.
    for (size_t i = 0; i < texts.size(); ++i) vmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs init{};
    init.version = JNI_VERSION_1_8;
    init.nOptions = static_cast<jint>(vmOptions.size());
    init.options = vmOptions.data();
    // An option the VM does not know makes the start fail instead of being ignored.
    init.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* e = nullptr;
    // The calling thread comes out attached, so env() finds its environment without attaching it
    // and does not mark it for detaching.
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &init);
    if (rc != JNI_OK) throw std::runtime_error("the Java VM did not start (JNI error " + std::to_string(rc) + ")");
    g_vm = vm;
    return vm;
}

JavaVM* JavaVirtualMachine::get() { return g_vm; }

}  // namespace engine::android
