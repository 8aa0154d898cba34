#pragma once
// Registers the lobby's component types by name (scenes and templates name them).
void registerLobbyComponents();
