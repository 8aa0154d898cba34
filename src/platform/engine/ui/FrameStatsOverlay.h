#pragma once
// The frame statistics drawn over the game (the window's F3 key): a canvas
// above every other, kept across scene loads, with one line of figures
// refreshed twice a second. Showing it turns the statistics on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;
class World;

class FrameStatsOverlay : public Component {
public:
    static constexpr int kSortingOrder = 30000;

    // Shows the overlay of the world, creating it on first use, or hides it.
    static void toggle(World& world);

    void update() override;

private:
    Ref<Text> text_;
    double nextRefresh_ = 0;
    bool statsWereOn_ = false;
    friend struct FrameStatsOverlayBuilder;
};

}  // namespace engine
