#include <gtest/gtest.h>

#include "core/EventClass.h"
#include "core/EventDispatcher.h"

namespace {

struct Recorder {
    std::vector<std::string> calls;
    void OnA() { calls.push_back("A"); }
    void OnB() { calls.push_back("B"); }
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
};

// Each test uses its own event names: the bus is process-wide.
std::string unique(const char* base) {
    static int n = 0;
    return std::string(base) + std::to_string(++n);
}

}  // namespace

TEST(EventDispatcher, CallsInOrderAndSeesListenersAddedDuringDispatch) {
    auto& bus = EventDispatcher::Instance();
    auto name = unique("order");
    Recorder r;
    EventListener late = EventListener::Bind(&r, &Recorder::OnB);
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    bus.AddListener(name, EventListener::Make<>(&r, std::function<void()>([&] {
                        r.calls.push_back("adder");
                        if (r.calls.size() == 2) bus.AddListener(name, late);
                    })));
    bus.Dispatcher(name);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"A", "adder", "B"}));
}

TEST(EventDispatcher, RemoveTakesFirstEqualListenerAndUnknownNamesDoNothing) {
    auto& bus = EventDispatcher::Instance();
    auto name = unique("remove");
    Recorder r, other;
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    bus.RemoveListener(name, EventListener::Bind(&other, &Recorder::OnA));  // other object: not equal
    bus.RemoveListener(name, EventListener::Bind(&r, &Recorder::OnB));      // other handler: not equal
    EXPECT_EQ(bus.ListenerCount(name), 2u);
    bus.RemoveListener(name, EventListener::Bind(&r, &Recorder::OnA));
    EXPECT_EQ(bus.ListenerCount(name), 1u);
    bus.RemoveListener(unique("never"), EventListener::Bind(&r, &Recorder::OnA));
    bus.Dispatcher(unique("nobody"), 1, 2);
    bus.Dispatcher(name);
    EXPECT_EQ(r.calls, std::vector<std::string>{"A"});
    bus.RemoveListener(name, EventListener::Bind(&r, &Recorder::OnA));
    EXPECT_TRUE(bus.HasEvent(name));  // a name keeps its (empty) list
}

TEST(EventDispatcher, ArgumentsArriveInOrderAndMismatchReachesTheSender) {
    auto& bus = EventDispatcher::Instance();
    auto name = unique("args");
    int element = 42;
    std::vector<std::string> seen;
    bus.AddListener(name, EventListener::Make<int*, int, bool>(
                              &seen, std::function<void(int*, int, bool)>([&](int* e, int i, bool last) {
                                  seen.push_back(std::to_string(*e) + "," + std::to_string(i) + "," +
                                                 (last ? "last" : "more"));
                              })));
    bus.Dispatcher(name, &element, 3, true);
    EXPECT_EQ(seen, std::vector<std::string>{"42,3,last"});
    EXPECT_THROW(bus.Dispatcher(name, &element, 3), EventArgumentMismatch);
    EXPECT_THROW(bus.Dispatcher(name, &element, 3.0, true), EventArgumentMismatch);
}

TEST(EventDispatcher, MismatchEndsTheDispatch) {
    auto& bus = EventDispatcher::Instance();
    auto name = unique("stop");
    Recorder r;
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnInt));
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    EXPECT_THROW(bus.Dispatcher(name, std::string("x")), EventArgumentMismatch);
    EXPECT_TRUE(r.calls.empty());
}

TEST(EventClass, DuplicateNameRefusedFirstStays) {
    auto name = unique("dup");
    Recorder r;
    EventClass owner(true);
    owner.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    try {
        owner.AddListener(name, EventListener::Bind(&r, &Recorder::OnB));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "该事件已经被注册：" + name);
    }
    EventDispatcher::Instance().Dispatcher(name);
    EXPECT_EQ(r.calls, std::vector<std::string>{"A"});
    owner.OnDestroy();
}

TEST(EventClass, DisableEnableKeepsExactlyOneCopyAndDestroyClears) {
    auto& bus = EventDispatcher::Instance();
    auto name = unique("toggle");
    Recorder r;
    EventClass owner(true);
    owner.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    owner.OnEnable();  // first enable after creation does nothing
    EXPECT_EQ(bus.ListenerCount(name), 1u);
    owner.OnDisable();
    owner.OnDisable();
    EXPECT_EQ(bus.ListenerCount(name), 0u);
    EXPECT_TRUE(owner.isDisableTrigger);
    // Added while disabled: stored, goes on the bus at enable.
    auto second = unique("whileDisabled");
    owner.AddListener(second, EventListener::Bind(&r, &Recorder::OnB));
    EXPECT_EQ(bus.ListenerCount(second), 0u);
    owner.OnEnable();
    owner.OnEnable();
    EXPECT_EQ(bus.ListenerCount(name), 1u);
    EXPECT_EQ(bus.ListenerCount(second), 1u);
    owner.ResetObj();
    EXPECT_EQ(bus.ListenerCount(name), 0u);
    EXPECT_EQ(bus.ListenerCount(second), 0u);
    EXPECT_TRUE(owner.delegateDic.empty());
}

TEST(EventClass, KeepsListenersOnDisableWhenAskedTo) {
    auto& bus = EventDispatcher::Instance();
    auto name = unique("keep");
    Recorder r;
    EventClass owner(false);
    owner.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    owner.OnDisable();
    EXPECT_EQ(bus.ListenerCount(name), 1u);
    owner.RemoveListener(name, EventListener::Bind(&r, &Recorder::OnA));
    EXPECT_EQ(bus.ListenerCount(name), 0u);
}
