/*
 * Covers the event bus and EventClass, the owner that registers listeners on it and takes them off
 * again. Dispatch walks the listeners of a name in the order they were added and checks the
 * arguments against each listener's declared types; a mismatch is thrown back to the sender. The
 * bus is one shared instance and keeps a name's list even when it is empty, so counts are only
 * meaningful for names no other test uses.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>

#include "core/EventClass.h"
#include "core/EventDispatcher.h"

namespace {

// Records calls in the order they arrive, so one comparison checks both which handlers ran and
// their sequence.
struct Recorder {
    std::vector<std::string> calls;
    void OnA() { calls.push_back("A"); }
    void OnB() { calls.push_back("B"); }
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
};

// A small hierarchy: Tagged's Shape part does not start at its own address.
struct Shape {
    virtual ~Shape() = default;
    int id = 0;
};
struct Square : Shape {};
// The virtual destructor and the text give this base a size, which pushes a base listed after it
// away from the start of the object.
struct Label {
    virtual ~Label() = default;
    char text[24] = "label";
};
// Label comes first, so a Tagged pointer has to be adjusted to become a Shape pointer. Reusing the
// raw address would point into the Label part.
struct Tagged : Label, Shape {};

// Each test uses its own event names: the bus is process-wide.
std::string unique(const char* base) {
    // One counter serves all bases, giving names such as "order1" and then "remove2". Some
    // listeners stay on the bus and refer to locals of a finished test, so a name must not be
    // dispatched again later.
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
                        // A and "adder" make two calls, so the late listener is added exactly
                        // once, while the list is being walked. The walk must reach it in the same
                        // dispatch.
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
    // The same listener may be on the bus twice under one name; both copies count and one removal
    // takes only one of them.
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    bus.RemoveListener(name, EventListener::Bind(&other, &Recorder::OnA));  // other object: not equal
    bus.RemoveListener(name, EventListener::Bind(&r, &Recorder::OnB));      // other handler: not equal
    EXPECT_EQ(bus.ListenerCount(name), 2u);
    bus.RemoveListener(name, EventListener::Bind(&r, &Recorder::OnA));
    EXPECT_EQ(bus.ListenerCount(name), 1u);
    bus.RemoveListener(unique("never"), EventListener::Bind(&r, &Recorder::OnA));
    // Sending to a name without listeners does nothing, whatever arguments come with it.
    bus.Dispatcher(unique("nobody"), 1, 2);
    bus.Dispatcher(name);
    // A single entry, since one of the two equal listeners was removed before the dispatch.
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
    // One argument too few is a mismatch, not a call with a default.
    EXPECT_THROW(bus.Dispatcher(name, &element, 3), EventArgumentMismatch);
    // 3.0 is a double, and numbers are not converted to the int the listener declares.
    EXPECT_THROW(bus.Dispatcher(name, &element, 3.0, true), EventArgumentMismatch);
}

// A listener declared for a general object type gets the more derived
// objects senders pass, at the address of its base part; an unrelated type
// is still a mismatch that reaches the sender.
TEST(EventDispatcher, ListenersForABaseTypeTakeDerivedObjects) {
    auto& bus = EventDispatcher::Instance();
    Square square;
    // The two ids differ, so reading the wrong object or the wrong part of one would show in the
    // value.
    square.id = 4;
    Tagged tagged;
    tagged.id = 9;
    // One way of sending: the call, the Shape address a listener should receive, and the pointer
    // type as the sender wrote it.
    struct Case {
        const char* name;
        std::function<void(EventDispatcher&, const std::string&)> send;
        const Shape* expected;
        const std::type_info* sent;
    };
    // The cases run from no conversion, through a base at the start and a base further in, to a
    // null pointer, which must arrive as null and still count as a call.
    const Case cases[] = {
        {"exact type", [&](EventDispatcher& b, const std::string& n) { b.Dispatcher(n, static_cast<Shape*>(&square), 1, true); }, &square, &typeid(Shape*)},
        {"derived", [&](EventDispatcher& b, const std::string& n) { b.Dispatcher(n, &square, 1, true); }, &square, &typeid(Square*)},
        {"second base", [&](EventDispatcher& b, const std::string& n) { b.Dispatcher(n, &tagged, 1, true); }, static_cast<Shape*>(&tagged), &typeid(Tagged*)},
        {"null derived", [&](EventDispatcher& b, const std::string& n) { b.Dispatcher(n, static_cast<Square*>(nullptr), 1, true); }, nullptr, &typeid(Square*)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = unique("base");
        std::vector<const Shape*> asShape;
        std::vector<const void*> asConstShape;
        std::vector<std::string> asAny;
        // Three listeners under one name receive the same send: one takes the base pointer, one
        // its const form and one a std::any.
        bus.AddListener(name, EventListener::Make<Shape*, int, bool>(
                                  &asShape, std::function<void(Shape*, int, bool)>([&](Shape* s, int, bool) { asShape.push_back(s); })));
        bus.AddListener(name, EventListener::Make<const Shape*, int, bool>(
                                  &asConstShape, std::function<void(const Shape*, int, bool)>(
                                                     [&](const Shape* s, int, bool) { asConstShape.push_back(s); })));
        bus.AddListener(name, EventListener::Make<std::any, int, bool>(
                                  &asAny, std::function<void(std::any, int, bool)>(
                                              [&](std::any a, int, bool) { asAny.push_back(a.type().name()); })));
        c.send(bus, name);
        ASSERT_EQ(asShape.size(), 1u);
        EXPECT_EQ(asShape[0], c.expected);
        // The null case has no object to read, so only the address is compared there.
        if (c.expected) {
            EXPECT_EQ(asShape[0]->id, c.expected->id);
        }
        ASSERT_EQ(asConstShape.size(), 1u);
        EXPECT_EQ(asConstShape[0], c.expected);
        ASSERT_EQ(asAny.size(), 1u);
        EXPECT_EQ(asAny[0], c.sent->name());  // as the sender typed it
    }

    const std::string name = unique("unrelated");
    // Square does not derive from Label, so no conversion exists and the sender gets the
    // exception.
    bus.AddListener(name, EventListener::Make<Label*>(&square, std::function<void(Label*)>([](Label*) {})));
    EXPECT_THROW(bus.Dispatcher(name, &square), EventArgumentMismatch);
    const std::string back = unique("downcast");
    // The object really is a Square, but it is sent as a Shape pointer, and matching goes by the
    // type sent.
    bus.AddListener(back, EventListener::Make<Square*>(&square, std::function<void(Square*)>([](Square*) {})));
    EXPECT_THROW(bus.Dispatcher(back, static_cast<Shape*>(&square)), EventArgumentMismatch);  // no downcasts
}

TEST(EventDispatcher, MismatchEndsTheDispatch) {
    auto& bus = EventDispatcher::Instance();
    auto name = unique("stop");
    Recorder r;
    // This listener wants an int and is sent a string. The exception leaves Dispatcher there, so
    // no handler has recorded anything.
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnInt));
    bus.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    EXPECT_THROW(bus.Dispatcher(name, std::string("x")), EventArgumentMismatch);
    EXPECT_TRUE(r.calls.empty());
}

TEST(EventClass, DuplicateNameRefusedFirstStays) {
    auto name = unique("dup");
    Recorder r;
    // With true the owner takes its listeners off the bus when disabled; with false, as in the
    // last test, it leaves them on.
    EventClass owner(true);
    owner.AddListener(name, EventListener::Bind(&r, &Recorder::OnA));
    try {
        owner.AddListener(name, EventListener::Bind(&r, &Recorder::OnB));
        // Reached only if the second registration did not throw.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "该事件已经被注册：" + name);
    }
    // Only A is recorded, so the refused listener got onto neither the owner nor the bus.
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
    // A repeated disable must change nothing.
    owner.OnDisable();
    EXPECT_EQ(bus.ListenerCount(name), 0u);
    EXPECT_TRUE(owner.isDisableTrigger);
    // Added while disabled: stored, goes on the bus at enable.
    auto second = unique("whileDisabled");
    owner.AddListener(second, EventListener::Bind(&r, &Recorder::OnB));
    EXPECT_EQ(bus.ListenerCount(second), 0u);
    owner.OnEnable();
    // A second enable in a row must not put another copy on the bus; each count stays at 1.
    owner.OnEnable();
    EXPECT_EQ(bus.ListenerCount(name), 1u);
    EXPECT_EQ(bus.ListenerCount(second), 1u);
    // Resetting clears both sides: the bus loses the listeners, and the owner forgets them, so a
    // later enable has nothing to put back.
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
    // Removing one listener by hand still works after a disable that kept it on the bus.
    owner.RemoveListener(name, EventListener::Bind(&r, &Recorder::OnA));
    EXPECT_EQ(bus.ListenerCount(name), 0u);
}
