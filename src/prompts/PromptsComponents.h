#pragma once
// Type names and template fields of the prompts library's components. Idempotent.
void registerPromptsComponents();
