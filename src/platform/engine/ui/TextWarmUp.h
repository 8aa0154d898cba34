#pragma once
// Faces opened and glyphs drawn into the fonts' atlases ahead of a scene, for
// the texts its files set (textsReferencedBy): the scene's first frame then
// lays out and meshes them from what is made already.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/PicturePreload.h"

namespace engine {

class Renderer;
class TrueTypeFont;

// The text's face at its size and style, its characters' metrics and glyphs.
// A font whose file is missing is skipped: the text that names it reports it
// (and falls back) in its own time. Returns the font warmed, else null.
std::shared_ptr<TrueTypeFont> warmText(const TextFace& face);
// One text a frame, from the next frame on. With a renderer whose device is
// made by then, the atlas pages the texts filled are made into its textures
// too (a page is 4 MB to copy and upload), one page a frame.
Routine warmTextsAhead(std::vector<TextFace> texts, Renderer* renderer = nullptr);

}  // namespace engine
