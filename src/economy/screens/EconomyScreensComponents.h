#pragma once
// Registers the economy popups' component types by name. Idempotent.
void registerEconomyScreensComponents();
