#pragma once
// Type names of the level screens' components (in-game canvas, pre-game and
// end-game screens, hit areas, tap feedback) for scenes and templates.
// Idempotent. The gameplay panels register their own types.
void registerGameplayScreenComponents();
