// Large pixel buffers are freed on the release worker, small ones at once;
// copies and moves keep their own pixels whatever happens to the source.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/image/PixelRelease.h"
#include "engine/image/PngCodec.h"
#include "engine/image/Texture2D.h"

using namespace engine;

namespace {

// 1024 x 1024 RGBA: 4 MB, well above the worker's threshold.
constexpr int kLarge = 1024;

// How many buffers the worker freed while `act` ran.
size_t releasedBy(const std::function<void()>& act) {
    // Buffers queued by earlier work are let through first, so they do not count for `act`; the
    // second drain waits for those `act` itself handed over.
    PixelRelease::drain();
    const size_t before = PixelRelease::releasedOffThread();
    act();
    PixelRelease::drain();
    return PixelRelease::releasedOffThread() - before;
}

}  // namespace

TEST(PixelRelease, LargeBuffersAreFreedOnTheWorkerAndSmallOnesAtOnce) {
    // Encoded before the cases run, so the texture it needs is not counted in them. The 64 x 64
    // case is 16 KB of pixels, far below the 4 MB of a large one.
    const std::vector<uint8_t> largePng = PngCodec::encode(Texture2D(kLarge, kLarge));
    struct Case {
        const char* name;
        std::function<void()> act;
        size_t offThread;
    } cases[] = {
        {"a large texture destroyed", [] { std::optional<Texture2D> t(std::in_place, kLarge, kLarge); t.reset(); }, 1},
        {"a small texture destroyed", [] { std::optional<Texture2D> t(std::in_place, 64, 64); t.reset(); }, 0},
        {"a large texture assigned over",
         [] {
             // One release: the assignment lets go of the 4 MB, while the 2 x 2 pixels that die
             // with `t` are too small to count.
             Texture2D t(kLarge, kLarge);
             t = Texture2D(2, 2);
         },
         1},
        {"large pixels replaced", [] {
             // Two releases: the old pixels when they are replaced, and the equally large new ones
             // when `t` goes.
             Texture2D t(kLarge, kLarge);
             t.setPixels32(std::vector<Color32>(static_cast<size_t>(kLarge) * kLarge));
         },
         2},
        {"a large texture moved from", [] {
             // The buffer changes hands, so it is freed once, with `to`; `from` has nothing left
             // to give back.
             Texture2D from(kLarge, kLarge);
             Texture2D to(std::move(from));
         },
         1},
        {"a large decoded picture never drawn (its kept bytes too)",
         [&] { std::optional<Texture2D> t(std::in_place, PngCodec::decodeForDrawing(largePng)); t.reset(); },
         2},
        {"a large decoded picture changed", [&] {
             // The change makes the kept bytes stale, so they are released then, and the pixels
             // follow at the end of the block.
             Texture2D t = PngCodec::decodeForDrawing(largePng);
             t.setPixel(0, 0, {});
         },
         2},
    };
    for (const Case& c : cases) EXPECT_EQ(releasedBy(c.act), c.offThread) << c.name;
}

TEST(PixelRelease, CopiesAndMovesKeepTheirPixels) {
    Texture2D source(kLarge, kLarge, {1, 2, 3, 4});
    source.setPixel(5, 7, {9, 9, 9, 9});
    Texture2D copy(8, 8);
    copy = source;
    Texture2D moved(4, 4);
    // The temporary takes a full copy of the source and is then moved from, so this covers move
    // assignment on its own.
    moved = Texture2D(source);
    source = Texture2D(1, 1);
    // By now the source's old buffer has really been freed; a texture that still shared it would
    // show wrong pixels below.
    PixelRelease::drain();
    for (const Texture2D* t : {&copy, &moved}) {
        EXPECT_EQ(t->width(), kLarge);
        EXPECT_EQ(t->getPixel(5, 7), (Color32{9, 9, 9, 9}));
        EXPECT_EQ(t->getPixel(kLarge - 1, kLarge - 1), (Color32{1, 2, 3, 4}));
    }
    copy = copy;  // assigned to itself
    // Self-assignment must not give up the pixels before copying them.
    EXPECT_EQ(copy.getPixel(5, 7), (Color32{9, 9, 9, 9}));
}
