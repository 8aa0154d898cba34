#pragma once
// A callable with an identity (the object it is bound to and the handler it
// calls), invoked with a packed argument list. Two listeners are equal when
// both parts of the identity match.
#include <any>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// Raised when a listener's parameters do not match the dispatched arguments.
class EventArgumentMismatch : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A dispatched pointer to an object: the pointer as the sender passed it,
// and a way to hand it to a listener declared for one of its public bases (a
// listener of a general type gets a more derived object, as senders do).
struct EventPointerArgument {
    std::any exact;
    void (*raise)(const std::any& exact) = nullptr;  // throws the pointer for a catch clause to convert

    template <class P>
    static EventPointerArgument Of(P pointer) {
        return {std::any(pointer), [](const std::any& a) { throw std::any_cast<P>(a); }};
    }
};

// How the bus packs one argument: pointers to class objects as an
// EventPointerArgument, everything else as itself.
template <class A>
std::any PackEventArgument(A&& value) {
    using D = std::decay_t<A>;
    if constexpr (std::is_pointer_v<D> && std::is_class_v<std::remove_cv_t<std::remove_pointer_t<D>>>)
        return std::any(EventPointerArgument::Of<D>(value));
    else
        return std::any(D(std::forward<A>(value)));
}

class EventListener {
public:
    using Invoker = std::function<void(const std::vector<std::any>&)>;

    EventListener() = default;

    // A member function bound to an object: the identity is (object, method).
    template <class C, class... Args>
    static EventListener Bind(C* object, void (C::*method)(Args...)) {
        EventListener l;
        l.target_ = object;
        l.handlerKey_ = keyOf(method);
        l.invoker_ = [object, method](const std::vector<std::any>& args) {
            callWith<Args...>(args, [&](Args... a) { (object->*method)(std::forward<Args>(a)...); });
        };
        return l;
    }

    // A free callable owned by `owner`; copies of the returned listener are
    // equal to it, any other listener is not.
    template <class... Args>
    static EventListener Make(const void* owner, std::function<void(Args...)> fn) {
        EventListener l;
        l.target_ = owner;
        l.handlerKey_ = freshKey();
        l.invoker_ = [fn = std::move(fn)](const std::vector<std::any>& args) {
            callWith<Args...>(args, [&](Args... a) { fn(std::forward<Args>(a)...); });
        };
        return l;
    }

    void Invoke(const std::vector<std::any>& args) const {
        if (invoker_) invoker_(args);
    }
    bool operator==(const EventListener& o) const { return target_ == o.target_ && handlerKey_ == o.handlerKey_; }
    explicit operator bool() const { return static_cast<bool>(invoker_); }
    const void* target() const { return target_; }

private:
    template <class... Args, class F>
    static void callWith(const std::vector<std::any>& args, F&& f) {
        if (args.size() != sizeof...(Args))
            throw EventArgumentMismatch("event listener expects " + std::to_string(sizeof...(Args)) +
                                        " arguments, dispatched with " + std::to_string(args.size()));
        callIndexed<Args...>(args, std::forward<F>(f), std::index_sequence_for<Args...>{});
    }

    template <class... Args, class F, size_t... I>
    static void callIndexed(const std::vector<std::any>& args, F&& f, std::index_sequence<I...>) {
        f(argAt<std::decay_t<Args>>(args, I)...);
    }

    template <class T>
    static T argAt(const std::vector<std::any>& args, size_t i) {
        const std::any& arg = args[i];
        const auto* pointer = std::any_cast<EventPointerArgument>(&arg);
        if constexpr (std::is_same_v<T, std::any>) {
            return pointer ? pointer->exact : arg;  // takes any argument as it was sent
        } else {
            if (const T* v = std::any_cast<T>(&arg)) return *v;
            if (pointer) {
                if (const T* v = std::any_cast<T>(&pointer->exact)) return *v;
                if constexpr (std::is_pointer_v<T>) {
                    // The language's own derived-to-base conversion of a caught pointer.
                    try {
                        pointer->raise(pointer->exact);
                    } catch (T converted) {
                        return converted;
                    } catch (...) {
                    }
                }
            }
            throw EventArgumentMismatch("event listener argument " + std::to_string(i) + " expects " +
                                        typeid(T).name() + ", dispatched with " +
                                        (pointer ? pointer->exact : arg).type().name());
        }
    }

    template <class M>
    static std::string keyOf(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return "m:" + key;
    }
    static std::string freshKey();

    const void* target_ = nullptr;
    std::string handlerKey_;
    Invoker invoker_;
};
