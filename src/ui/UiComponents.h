#pragma once
// Type names and template fields of the UI kit's components (layout helpers
// and popups). Idempotent.
void registerUiComponents();
