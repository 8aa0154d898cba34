/*
 * Computes the nine puzzle rectangles of a picture and turns frame lists into side file JSON.
 */
#include "AtlasFrames.h"

#include "engine/binding/Binding.h"

std::vector<AtlasFrame> puzzleFrames(const std::string& prefix, int width, int height) {
    std::vector<AtlasFrame> frames;
    // Integer division drops leftover pixels: widths 270 and 271 both give 90, so the last column
    // of 271 belongs to no piece.
    int w = width / 3, h = height / 3;
    for (int i = 0; i < 9; ++i)
        frames.push_back({prefix + "_" + std::to_string(i + 1), (i % 3) * w, (i / 3) * h, w, h});
    return frames;
}

std::string atlasSideFile(const std::vector<AtlasFrame>& frames) {
    engine::Json list = engine::Json::array();
    for (const auto& f : frames) list.push_back({{"name", f.name}, {"x", f.x}, {"y", f.y}, {"w", f.width}, {"h", f.height}});
    engine::Json doc = {{"pixelsPerUnit", 100}, {"frames", list}};
    return engine::formatJson(doc) + "\n";
}
