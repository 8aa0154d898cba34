#pragma once
// What a tween animates: an identity (for killing by target) and a liveness
// test. A tween whose target reads as not alive is killed at its next update.
#include <functional>
#include <memory>

namespace engine {

struct TweenTarget {
    const void* identity = nullptr;
    std::function<bool()> alive;  // empty: always alive

    bool isAlive() const { return !alive || alive(); }

    static TweenTarget of(const void* identity, std::function<bool()> alive = {}) {
        return TweenTarget{identity, std::move(alive)};
    }
    // Identity is the object; alive while the object is owned somewhere.
    template <class T>
    static TweenTarget of(const std::shared_ptr<T>& object) {
        std::weak_ptr<T> weak = object;
        return TweenTarget{object.get(), [weak] { return !weak.expired(); }};
    }
};

}  // namespace engine
