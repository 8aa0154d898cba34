#pragma once
// The global event bus: listeners register under an event name and are called
// in registration order when that name is dispatched with 0 to 4 arguments.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "core/EventListener.h"

class EventDispatcher {
public:
    // Created on first use, never destroyed.
    static EventDispatcher& Instance();
    // Whether the bus exists (it always does once touched; kept for the
    // owners' "if the bus exists" checks during shutdown).
    static bool Exists();

    void AddListener(const std::string& eventName, const EventListener& call);
    void RemoveListener(const std::string& eventName, const EventListener& call);

    template <class... Args>
    void Dispatcher(const std::string& eventName, Args&&... args) {
        std::vector<std::any> paramArray;
        paramArray.reserve(sizeof...(Args));
        (paramArray.push_back(PackEventArgument(std::forward<Args>(args))), ...);
        DispatcherDelegate(eventName, paramArray);
    }
    void DispatcherDelegate(const std::string& eventName, const std::vector<std::any>& paramArray);

    // Listener count of a name (0 when unknown).
    size_t ListenerCount(const std::string& eventName) const;
    bool HasEvent(const std::string& eventName) const { return dic.count(eventName) != 0; }

    std::map<std::string, std::vector<EventListener>> dic;
};
