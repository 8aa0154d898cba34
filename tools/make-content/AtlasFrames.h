#pragma once
// Atlas side files: named rectangles of a picture (the puzzle pieces).
#include <string>
#include <vector>

#include "Picture.h"

struct AtlasFrame {
    std::string name;
    int x, y, width, height;  // pixels from the picture's top-left
};

// Cuts a picture into a 3 x 3 grid named <prefix>_1 .. <prefix>_9, row by row from the top-left.
std::vector<AtlasFrame> puzzleFrames(const std::string& prefix, int width, int height);
// The side file next to an atlas picture ("<picture>.atlas").
std::string atlasSideFile(const std::vector<AtlasFrame>& frames);
