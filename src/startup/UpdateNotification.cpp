#include "startup/UpdateNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

engine::Ref<UpdateNotification> UpdateNotification::Instance;

void UpdateNotification::awake() { Instance = this; }

void UpdateNotification::onDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void UpdateNotification::Close() {
    if (UpdateNotification* live = Instance.get()) engine::destroy(live->gameObject());
    Instance = nullptr;
}
