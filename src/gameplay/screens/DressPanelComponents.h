#pragma once
// Registers the dress panel's component type with the engine.
void registerDressPanelComponents();
