/*
 * Keeps an owner's listeners in delegateDic and mirrors them onto the event bus. Disabling takes
 * them off the bus but leaves them stored, so enabling can put them back. isDisableTrigger records
 * which state holds.
 */
#include "core/EventListenerSet.h"

#include <stdexcept>

#include "core/EventDispatcher.h"

void EventListenerSet::AddListener(const std::string& eventName, const EventListener& call) {
    if (delegateDic.count(eventName)) throw std::runtime_error("该事件已经被注册：" + eventName);
    delegateDic.emplace(eventName, call);
    // While the owner is disabled the listener is only stored; OnOwnerEnable registers it later.
    if (!(isDisableTrigger && isRemoveEventOnDisable)) EventDispatcher::Instance().AddListener(eventName, call);
}

void EventListenerSet::RemoveListener(const std::string& eventName, const EventListener& call) {
    auto it = delegateDic.find(eventName);
    if (it == delegateDic.end()) return;
    delegateDic.erase(it);
    EventDispatcher::Instance().RemoveListener(eventName, call);
}

void EventListenerSet::RemoveAllListeners() {
    // Asking first avoids creating the bus merely to remove from it.
    if (EventDispatcher::Exists()) {
        auto& bus = EventDispatcher::Instance();
        for (auto& [name, call] : delegateDic) bus.RemoveListener(name, call);
    }
    delegateDic.clear();
}

void EventListenerSet::OnOwnerEnable() {
    // Without the flag check, a repeated enable would register each listener twice.
    if (!isRemoveEventOnDisable || !isDisableTrigger) return;
    isDisableTrigger = false;
    auto& bus = EventDispatcher::Instance();
    for (auto& [name, call] : delegateDic) bus.AddListener(name, call);
}

void EventListenerSet::OnOwnerDisable() {
    if (!isRemoveEventOnDisable || isDisableTrigger) return;
    isDisableTrigger = true;
    auto& bus = EventDispatcher::Instance();
    for (auto& [name, call] : delegateDic) bus.RemoveListener(name, call);
}
