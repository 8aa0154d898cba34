/*
 * Passing false puts the manager on the scene container, not the persistent one.
 */
#include "core/TextureCustomLoadByteManager.h"

#include "core/SingletonManager.h"

TextureCustomLoadByteManager* TextureCustomLoadByteManager::Instance() {
    return SingletonManager::GetInstance<TextureCustomLoadByteManager>(false);
}
