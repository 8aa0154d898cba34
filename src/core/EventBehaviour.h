#pragma once
// Component base class with a managed set of bus listeners: they go onto the
// bus when added, come off when the component is disabled (if
// isRemoveEventOnDisable), go back on when it is enabled again, and are
// removed and forgotten when it is destroyed or reset from a pool.
// Subclasses overriding onEnable / onDisable / onDestroy call these versions.
#include "core/EventListenerSet.h"
#include "core/IPoolObj.h"
#include "engine/core/Component.h"

class EventBehaviour : public engine::Component, public EventListenerSet, public IPoolObj {
public:
    EventBehaviour() : EventListenerSet(true) {}
    // A copy (instantiated template) keeps the setting but none of the
    // original's listeners: they are bound to the original.
    EventBehaviour(const EventBehaviour& other)
        : engine::Component(other), EventListenerSet(other.isRemoveEventOnDisable), IPoolObj() {}

    void onEnable() override { OnOwnerEnable(); }
    void onDisable() override { OnOwnerDisable(); }
    void onDestroy() override { OnOwnerDestroy(); }
    void PoolStartImmediately() override {}
    void PoolStart() override {}
    void ResetObj() override { RemoveAllListeners(); }
};
