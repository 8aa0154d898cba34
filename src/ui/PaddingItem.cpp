/*
 * Caches its own rectangle on waking, joins PaddingManager's list at start and leaves that list
 * when destroyed.
 */
#include "ui/PaddingItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"
#include "ui/PaddingManager.h"

void PaddingItem::awake() { rectTransform = gameObject()->rectTransform(); }

void PaddingItem::start() { PaddingManager::Register(this); }

void PaddingItem::onDestroy() { PaddingManager::Unregister(this); }

void PaddingItem::visitRefs(engine::RefVisitor& visitor) { visitor(rectTransform); }
