#pragma once
// An owner's own listeners, at most one per event name, put on and taken off
// the bus as the owner is enabled, disabled and destroyed.
#include <map>
#include <string>

#include "core/EventListener.h"

class EventListenerSet {
public:
    explicit EventListenerSet(bool isRemoveEventOnDisable = true) : isRemoveEventOnDisable(isRemoveEventOnDisable) {}

    // Throws std::runtime_error "该事件已经被注册：" + name when the name is taken.
    void AddListener(const std::string& eventName, const EventListener& call);
    void RemoveListener(const std::string& eventName, const EventListener& call);
    // Takes every stored listener off the bus and forgets them.
    void RemoveAllListeners();

    void OnOwnerEnable();
    void OnOwnerDisable();
    void OnOwnerDestroy() { RemoveAllListeners(); }

    bool isRemoveEventOnDisable;
    std::map<std::string, EventListener> delegateDic;
    bool isDisableTrigger = false;
};
