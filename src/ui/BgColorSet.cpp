/*
 * Copies the configured background colour to the object's image once, in awake, so later
 * configuration changes are not picked up; without a configuration it logs a warning.
 */
#include "ui/BgColorSet.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "sceneflow/SceneManager.h"

void BgColorSet::awake() {
    auto* image = gameObject()->getComponent<engine::Image>();
    if (!image) return;
    if (!SceneManager::Instance || !SceneManager::Instance->uiGlobalSetting) {
        engine::Log::warning("BgColorSet " + gameObject()->name() + ": no UIGlobalSetting loaded, colour kept");
        return;
    }
    image->setColor(SceneManager::Instance->uiGlobalSetting->bgColor);
}
