#pragma once
// Registers the type names (with their field tables) of the question and
// story panels and of QuestionItem, the behaviour on a spot layout's root,
// for scenes and templates. Idempotent.
void registerGameplayPanelComponents();
