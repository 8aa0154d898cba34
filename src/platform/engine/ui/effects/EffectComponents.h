#pragma once
// Registers "UITransitionEffect" (fields effectFactor, mode Wipe | Fade,
// softness, angle, passRayOnHidden) and "UIShineEffect" (effectFactor, width,
// rotation, brightness) by type name for templates. Call once at start-up.
namespace engine {

void registerEffectComponents();

}  // namespace engine
