#pragma once
// What part of the screen a frame has to redraw, from what each graphic
// looked like in the last frame drawn and looks like now. A graphic that
// changed, appeared or went away damages its old and new screen bounds;
// damaged rectangles that lie close are joined, and the frame redraws the few
// areas left, in whole pixels. Graphics that changed their order among
// themselves, or a damage too large to be worth clipping, call for a full
// redraw.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

struct DrawRecord {
    uint64_t id = 0;                 // the graphic (never reused)
    uint64_t look = 0;               // everything that decides its pixels
    std::optional<Rect> bounds;      // screen pixels it may touch; none: draws nothing
};

struct FrameDamage {
    enum class Kind { None, Partial, Full };
    static constexpr size_t kMaxAreas = 4;
    Kind kind = Kind::None;
    // Partial: at most kMaxAreas rectangles of whole pixels inside the
    // screen, none overlapping another.
    std::vector<Rect> areas;

    // `maxFraction`: the largest share of the screen redrawn partially.
    static FrameDamage compare(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now,
                               int screenWidth, int screenHeight, float maxFraction = 0.5f);
    // Joins rectangles (whole pixels) that overlap, or that cost little more
    // drawn as one, until at most `maxAreas` remain and none overlap.
    static std::vector<Rect> join(std::vector<Rect> rects, size_t maxAreas = kMaxAreas);
};

}  // namespace engine
