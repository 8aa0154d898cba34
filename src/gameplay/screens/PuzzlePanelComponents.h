#pragma once
// Type names of the puzzle panel's components for scenes and templates:
// InGamePuzzlePanel and the shared drag behaviour UIDragItem. Idempotent.
void registerPuzzlePanelComponents();
