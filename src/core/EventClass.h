#pragma once
// Plain base class with a managed set of bus listeners; its owner calls the
// enable, disable and destroy handlers at the matching moments.
#include "core/EventListenerSet.h"
#include "core/IPoolObj.h"

class EventClass : public EventListenerSet, public IPoolObj {
public:
    explicit EventClass(bool isRemoveEventOnDisable) : EventListenerSet(isRemoveEventOnDisable) {}
    virtual ~EventClass() = default;

    virtual void OnEnable() { OnOwnerEnable(); }
    virtual void OnDisable() { OnOwnerDisable(); }
    virtual void OnDestroy() { OnOwnerDestroy(); }
    void PoolStartImmediately() override {}
    void PoolStart() override {}
    void ResetObj() override { RemoveAllListeners(); }
};
