#pragma once
// The picture byte cache of the current scene: one per scene, on the scene
// container of SingletonManager, so its pictures are destroyed with the scene.
#include "core/CustomLoadByteManager.h"
#include "core/TextureCustomLoadByteItem.h"

class TextureCustomLoadByteManager : public CustomLoadByteManager<TextureCustomLoadByteItem, TexturePtr> {
public:
    // The current scene's manager, created on first use; nullptr once the
    // application is ending.
    static TextureCustomLoadByteManager* Instance();
};
