/*
 * Drives the simulated Java bridge with classes and objects built from C++ lambdas, and checks how
 * it hands out, resolves and releases references. A class or object is defined on the bridge
 * first, then looked up, then called through the reference that comes back. ScopedJavaRef releases
 * its reference at the end of its block, which is why releaseLog() and liveRefs() are checked
 * after the inner blocks. Failures reach the caller as JavaException, whether a lambda threw it or
 * the bridge did.
 */
#include <gtest/gtest.h>

#include "engine/android/SimulatedJavaBridge.h"

using namespace engine::android;

TEST(SimulatedJavaBridge, StaticCallsAndScopedReleaseInReverseOrder) {
    SimulatedJavaBridge bridge;
    // Captured by reference, so the count lives on between calls: the first getState returns 1,
    // the second 2.
    int polls = 0;
    SimulatedJavaClass gate;
    gate.staticMethods["getState"] = [&](const std::vector<std::any>&) -> std::any { return int32_t(++polls); };
    gate.staticMethods["fail"] = [](const std::vector<std::any>&) -> std::any {
        throw JavaException("java.lang.IllegalStateException", "no");
    };
    bridge.defineClass("test.Gate", gate);
    {
        // The order of these three declarations fixes the release order. Locals are destroyed last
        // to first, so cls goes first, then activity, then player, and the log below expects
        // exactly that.
        ScopedJavaRef player(bridge, bridge.findClass(JavaBridge::kPlayerClass));
        ScopedJavaRef activity(bridge, bridge.getStaticObjectField(player.get(), JavaBridge::kCurrentActivityField));
        ScopedJavaRef cls(bridge, bridge.findClass("test.Gate"));
        EXPECT_EQ(bridge.describe(activity.get()), "object:DesktopActivity");
        EXPECT_EQ(bridge.callStaticInt(cls.get(), "getState", {}), 1);
        EXPECT_EQ(bridge.callStaticInt(cls.get(), "getState", {}), 2);
        try {
            bridge.callStaticVoid(cls.get(), "fail", {});
            // Reached only if the call did not throw. FAIL() leaves the test at once.
            FAIL();
        } catch (const JavaException& e) {
            EXPECT_EQ(e.typeName(), "java.lang.IllegalStateException");
        }
        // getState exists but returns an int32_t. Asking for it as a string is a JavaException
        // too, just like calling a method that is not there.
        EXPECT_THROW(bridge.callStaticString(cls.get(), "getState", {}), JavaException);
        EXPECT_THROW(bridge.callStaticInt(cls.get(), "missing", {}), JavaException);
    }
    EXPECT_EQ(bridge.releaseLog(), (std::vector<std::string>{"class:test.Gate", "object:DesktopActivity",
                                                             "class:" + std::string(JavaBridge::kPlayerClass)}));
    EXPECT_TRUE(bridge.liveRefs().empty());
}

TEST(SimulatedJavaBridge, UnknownClassAndReleasedRefs) {
    SimulatedJavaBridge bridge;
    try {
        bridge.findClass("no.Such");
        FAIL();
    } catch (const JavaException& e) {
        EXPECT_EQ(e.typeName(), "java.lang.ClassNotFoundException");
    }
    // A plain reference, not a scoped one, so that the test itself decides when and how often it
    // is released.
    JavaRef cls = bridge.findClass(JavaBridge::kPlayerClass);
    bridge.release(cls);
    bridge.release(cls);  // twice: no effect
    EXPECT_EQ(bridge.releaseLog().size(), 1u);
    // The variable still holds the old number, but the bridge no longer resolves it and throws.
    EXPECT_THROW(bridge.getStaticObjectField(cls, JavaBridge::kCurrentActivityField), JavaException);
}

TEST(SimulatedJavaBridge, ObjectsMethodsAndByteArrays) {
    SimulatedJavaBridge bridge;
    SimulatedJavaClass counter;
    counter.staticIntFields["LIMIT"] = [] { return int32_t{3}; };
    // A counter object: next() counts on, copy() is a new counter at the same value.
    std::function<SimulatedObjectPtr(int32_t)> make = [&make](int32_t start) {
        auto o = std::make_shared<SimulatedJavaObject>("test.Counter", start);
        // A raw pointer on purpose. A shared_ptr captured by the object's own methods would make a
        // cycle and the object would not be freed. The lambdas are stored in the object, so self
        // is valid while they are.
        SimulatedJavaObject* self = o.get();
        o->methods["next"] = [self](const std::string&, const std::vector<std::any>&) -> std::any {
            // The cast to a reference changes the number inside the std::any; a cast to int32_t
            // would only count up a copy. The stored type must be exactly int32_t, or any_cast
            // throws.
            return ++std::any_cast<int32_t&>(self->state);
        };
        o->methods["copy"] = [self, &make](const std::string&, const std::vector<std::any>&) -> std::any {
            return make(std::any_cast<int32_t>(self->state));
        };
        // An empty std::any stands for Java's null, which the caller receives as reference 0.
        o->methods["nothing"] = [](const std::string&, const std::vector<std::any>&) -> std::any { return {}; };
        return o;
    };
    counter.constructor = [&make](const std::string& signature, const std::vector<std::any>& args) -> SimulatedObjectPtr {
        // A null object tells the bridge that there is no constructor with this signature;
        // newObject then throws, as the "()V" call below shows.
        if (signature != "(I)V") return nullptr;
        return make(std::any_cast<int32_t>(args.at(0)));
    };
    bridge.defineClass("test.Counter", counter);
    {
        ScopedJavaRef cls(bridge, bridge.findClass("test.Counter"));
        EXPECT_EQ(bridge.getStaticIntField(cls.get(), "LIMIT"), 3);
        EXPECT_THROW(bridge.getStaticIntField(cls.get(), "MISSING"), JavaException);
        ScopedJavaRef c(bridge, bridge.newObject(cls.get(), "(I)V", {std::any(int32_t{5})}));
        EXPECT_EQ(bridge.describe(c.get()), "object:test.Counter");
        EXPECT_EQ(bridge.callIntMethod(c.get(), "next", "()I", {}), 6);
        // The copy starts from the value c has now. c went from 5 to 6, so the copy holds 6 and
        // its own next gives 7.
        ScopedJavaRef copy(bridge, bridge.callObjectMethod(c.get(), "copy", "()Ltest/Counter;", {}));
        EXPECT_EQ(bridge.callIntMethod(copy.get(), "next", "()I", {}), 7);
        // Reference 0 needs no release: liveRefs() is empty after the block although this result
        // was not wrapped.
        EXPECT_EQ(bridge.callObjectMethod(c.get(), "nothing", "()Ljava/lang/Object;", {}), 0u);
        EXPECT_THROW(bridge.callVoidMethod(c.get(), "missing", "()V", {}), JavaException);
        EXPECT_THROW(bridge.newObject(cls.get(), "()V", {}), JavaException);
        ScopedJavaRef bytes(bridge, bridge.newByteArray({1, 2, 3}));
        EXPECT_EQ(std::any_cast<std::vector<uint8_t>>(bridge.objectOf(bytes.get())->state), (std::vector<uint8_t>{1, 2, 3}));
        // The activity without behaviour takes no calls; a call on null or a released reference fails.
        ScopedJavaRef player(bridge, bridge.findClass(JavaBridge::kPlayerClass));
        ScopedJavaRef activity(bridge, bridge.getStaticObjectField(player.get(), JavaBridge::kCurrentActivityField));
        EXPECT_THROW(bridge.callVoidMethod(activity.get(), "finish", "()V", {}), JavaException);
        EXPECT_THROW(bridge.callVoidMethod(0, "finish", "()V", {}), JavaException);
    }
    EXPECT_TRUE(bridge.liveRefs().empty());
    // A named object gets its behaviour; a field holding "" is null.
    auto activity = std::make_shared<SimulatedJavaObject>("android.app.Activity");
    activity->methods["getTaskId"] = [](const std::string&, const std::vector<std::any>&) -> std::any { return int32_t{42}; };
    // The name is the one the player's current activity field resolves to, so the next read of
    // that field yields this object with its getTaskId method.
    bridge.defineObject("DesktopActivity", activity);
    SimulatedJavaClass holder;
    holder.staticObjectFields["none"] = "";
    bridge.defineClass("test.Holder", holder);
    ScopedJavaRef player(bridge, bridge.findClass(JavaBridge::kPlayerClass));
    ScopedJavaRef a(bridge, bridge.getStaticObjectField(player.get(), JavaBridge::kCurrentActivityField));
    EXPECT_EQ(bridge.callIntMethod(a.get(), "getTaskId", "()I", {}), 42);
    ScopedJavaRef h(bridge, bridge.findClass("test.Holder"));
    EXPECT_EQ(bridge.getStaticObjectField(h.get(), "none"), 0u);
}
