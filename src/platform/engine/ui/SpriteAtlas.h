#pragma once
// Sprites of a picture file. A PNG may have a side file "<name>.png.atlas"
// (JSON) naming its sub-pictures, written top-down as picture tools do:
//   {"pixelsPerUnit": 100,
//    "frames": [{"name": "chapter_1", "x": 0, "y": 0, "w": 128, "h": 128,
//                "pivot": [0.5, 0.5], "border": [0, 0, 0, 0], "pixelsPerUnit": 100}]}
// x, y: the frame's top-left corner counted from the picture's top-left;
// converted to the bottom-left origin with y' = textureHeight - y - h.
// pivot: fractions of the frame (default centre); border: (left, bottom,
// right, top) pixels (default none); pixelsPerUnit per frame overrides the
// file's (default 100). Frames keep the file's order. Without a side file the
// picture is one sprite named after the file (without extension).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class AssetCatalogue;
class Texture2D;

struct AtlasFrame {
    std::string name;
    Rect rect;  // bottom-left origin
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100;
};

// Parses a side file for a texture of the given height. Throws
// std::runtime_error naming the problem (bad JSON, missing field, a frame
// outside the picture, a repeated name).
std::vector<AtlasFrame> parseAtlasFrames(const std::string& json, int textureWidth, int textureHeight);

// Sprites of one texture from its frames.
std::vector<std::shared_ptr<Sprite>> makeAtlasSprites(const std::shared_ptr<Texture2D>& texture,
                                                      const std::vector<AtlasFrame>& frames);

// The sprites of a decoded picture by its side file (when present).
std::vector<std::shared_ptr<Sprite>> spritesOf(const std::shared_ptr<Texture2D>& texture,
                                               const std::filesystem::path& pngPath);

// Reads the PNG (bytes) and its side file (when present) into sprites.
std::vector<std::shared_ptr<Sprite>> loadSprites(const std::vector<uint8_t>& pngBytes,
                                                 const std::filesystem::path& pngPath);

// Registers with the catalogue: Texture2D (".png") and Sprite (sub-assets of
// ".png": every frame, over the file's Texture2D load, so every sprite load
// of a picture shares one read and one decoded texture).
void registerSpriteLoaders(AssetCatalogue& catalogue);

}  // namespace engine
