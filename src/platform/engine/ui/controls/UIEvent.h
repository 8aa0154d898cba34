#pragma once
// A list of listeners called in the order they were added. Listeners added
// or removed while the event runs take effect from the next invocation. An
// exception from one listener is logged and the others still run.
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener (ids start at 1).
    int addListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) {
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                Log::error(std::string("UI event listener failed: ") + ex.what());
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
