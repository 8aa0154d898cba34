/*
 * Stamps an effect copy with its closing time and switches the copy and its effect item together.
 */
#include "ui/EffectData.h"

#include "engine/core/Time.h"

void EffectDataForManager::Show() {
    const float lifeTime = effectItem ? effectItem->lifeTime : 0.0f;
    closeTime = static_cast<float>(engine::Time::time()) + lifeTime;
    if (!gameObject) return;
    gameObject->setActive(true);
    gameObject->setAsLastSibling();
    // Called after activation, so the item starts on an object already switched on.
    if (effectItem) effectItem->Show();
}

void EffectDataForManager::Hide() {
    if (gameObject) gameObject->setActive(false);
    if (effectItem) effectItem->Hide();
}
