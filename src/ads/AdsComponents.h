#pragma once
// Type names and template fields of the advertising components. Idempotent.
void registerAdsComponents();
