#pragma once
// Registers the album popups' component types by name. Idempotent.
void registerAlbumScreensComponents();
