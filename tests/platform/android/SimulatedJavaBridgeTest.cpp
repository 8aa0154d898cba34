#include <gtest/gtest.h>

#include "engine/android/SimulatedJavaBridge.h"

using namespace engine::android;

TEST(SimulatedJavaBridge, StaticCallsAndScopedReleaseInReverseOrder) {
    SimulatedJavaBridge bridge;
    int polls = 0;
    SimulatedJavaClass gate;
    gate.staticMethods["getState"] = [&](const std::vector<std::any>&) -> std::any { return int32_t(++polls); };
    gate.staticMethods["fail"] = [](const std::vector<std::any>&) -> std::any {
        throw JavaException("java.lang.IllegalStateException", "no");
    };
    bridge.defineClass("test.Gate", gate);
    {
        ScopedJavaRef player(bridge, bridge.findClass(JavaBridge::kPlayerClass));
        ScopedJavaRef activity(bridge, bridge.getStaticObjectField(player.get(), JavaBridge::kCurrentActivityField));
        ScopedJavaRef cls(bridge, bridge.findClass("test.Gate"));
        EXPECT_EQ(bridge.describe(activity.get()), "object:DesktopActivity");
        EXPECT_EQ(bridge.callStaticInt(cls.get(), "getState", {}), 1);
        EXPECT_EQ(bridge.callStaticInt(cls.get(), "getState", {}), 2);
        try {
            bridge.callStaticVoid(cls.get(), "fail", {});
            FAIL();
        } catch (const JavaException& e) {
            EXPECT_EQ(e.typeName(), "java.lang.IllegalStateException");
        }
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
    JavaRef cls = bridge.findClass(JavaBridge::kPlayerClass);
    bridge.release(cls);
    bridge.release(cls);  // twice: no effect
    EXPECT_EQ(bridge.releaseLog().size(), 1u);
    EXPECT_THROW(bridge.getStaticObjectField(cls, JavaBridge::kCurrentActivityField), JavaException);
}
