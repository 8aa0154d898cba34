#pragma once
// A member that is not copied: copies (World::instantiate) start with a
// default-constructed value. For run-time state such as hook ids or caches.
#include <utility>

namespace engine {

template <class T>
struct Transient {
    T value{};
    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace engine
