#pragma once
// The "set it, and say whether it changed" step of setters that mark
// something dirty only on a real change.
#include <utility>

namespace engine {

template <class T, class U>
bool assignIfChanged(T& field, U&& value) {
    if (field == value) return false;
    field = std::forward<U>(value);
    return true;
}

}  // namespace engine
