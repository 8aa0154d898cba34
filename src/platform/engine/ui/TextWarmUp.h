#pragma once
// Faces opened and glyphs drawn into the fonts' atlases ahead of a scene, for
// the texts its files set (textsReferencedBy): the scene's first frame then
// lays out and meshes them from what is made already.
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/PicturePreload.h"

namespace engine {

// The text's face at its size and style, its characters' metrics and glyphs.
// A font whose file is missing is skipped: the text that names it reports it
// (and falls back) in its own time.
void warmText(const TextFace& face);
// One text a frame, from the next frame on.
Routine warmTextsAhead(std::vector<TextFace> texts);

}  // namespace engine
