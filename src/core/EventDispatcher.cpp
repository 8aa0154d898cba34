#include "core/EventDispatcher.h"

namespace {
bool g_created = false;
}

EventDispatcher& EventDispatcher::Instance() {
    static EventDispatcher instance;
    g_created = true;
    return instance;
}

bool EventDispatcher::Exists() { return g_created; }

void EventDispatcher::AddListener(const std::string& eventName, const EventListener& call) {
    dic[eventName].push_back(call);
}

void EventDispatcher::RemoveListener(const std::string& eventName, const EventListener& call) {
    auto it = dic.find(eventName);
    if (it == dic.end()) return;
    auto& list = it->second;
    for (auto l = list.begin(); l != list.end(); ++l) {
        if (*l == call) {
            list.erase(l);
            return;
        }
    }
}

void EventDispatcher::DispatcherDelegate(const std::string& eventName, const std::vector<std::any>& paramArray) {
    auto it = dic.find(eventName);
    if (it == dic.end()) return;
    // The list may grow or shrink while listeners run: read its length before
    // every call and call a copy, so a reallocation cannot pull it away.
    for (size_t i = 0; i < dic[eventName].size(); ++i) {
        EventListener listener = dic[eventName][i];
        listener.Invoke(paramArray);
    }
}

size_t EventDispatcher::ListenerCount(const std::string& eventName) const {
    auto it = dic.find(eventName);
    return it == dic.end() ? 0 : it->second.size();
}
