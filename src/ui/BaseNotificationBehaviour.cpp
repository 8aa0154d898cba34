/*
 * Plays the configured window sound whenever the popup is enabled, and stays silent while no sound
 * configuration is available.
 */
#include "ui/BaseNotificationBehaviour.h"

#include "sceneflow/SceneManager.h"
#include "ui/AudioSourceManager.h"

void BaseNotificationBehaviour::onEnable() {
    if (!SceneManager::Instance || !SceneManager::Instance->soundGlobalSetting) return;
    AudioSourceManager::PlayUISound(&SceneManager::Instance->soundGlobalSetting->windowSound, 1.0f);
}
