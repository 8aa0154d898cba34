#pragma once
// What part of the screen a frame has to redraw, from what each graphic
// looked like in the last frame drawn and looks like now. A graphic that
// changed, appeared or went away damages its old and new screen bounds;
// the redraw area is the union of them, in whole pixels. Graphics that
// changed their order among themselves, or a damage too large to be worth
// clipping, call for a full redraw.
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
    Kind kind = Kind::None;
    Rect area;  // Partial: whole pixels inside the screen

    // `maxFraction`: the largest share of the screen redrawn partially.
    static FrameDamage compare(const std::vector<DrawRecord>& before, const std::vector<DrawRecord>& now,
                               int screenWidth, int screenHeight, float maxFraction = 0.5f);
};

}  // namespace engine
