#pragma once
// The headless fast path's drawing of one stretch of a frame, recorded
// instead of drawn at once, so that it can be replayed later in horizontal
// bands of rows, each band on its own thread. A band replays every command
// clipped to its rows; since each row of every command is worked out from
// the command alone, the bands together give the same pixels as one replay
// of the whole frame. A command that replaces every pixel of a rectangle
// (a fill, an opaque quad) drops the earlier ones that lie inside it, whose
// pixels it would replace anyway.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/FrameSurface.h"
#include "engine/render/SoftwareQuadBlitter.h"
#include "engine/render/SoftwareTriangleFiller.h"

namespace engine {

class Texture;

class DirectDrawList {
public:
    // `box`: the pixels the command may change (clip and redraw area, within
    // the frame). The texture is kept alive until clear().
    void addFill(const PixelBox& box, Color32 color);  // replaces the pixels, no blending
    void addQuad(const PixelBox& box, const ScreenQuad& quad, const std::shared_ptr<Texture>& texture);
    void addTriangle(const PixelBox& box, const ScreenTriangle& triangle, const std::shared_ptr<Texture>& texture);

    bool empty() const { return draws_.empty(); }
    // Whether a command draws from the texture.
    bool holds(const Texture& texture) const;
    size_t size() const { return draws_.size(); }
    // Rows [firstRow(), endRow()) hold every pixel the commands may change.
    int firstRow() const { return firstRow_; }
    int endRow() const { return endRow_; }
    // Pixels the commands may change, added up (overlaps counted each time).
    int64_t pixelsCovered() const { return pixels_; }

    // Draws rows [rowBegin, rowEnd) of every command, in order.
    void replay(const FrameSurface& frame, int rowBegin, int rowEnd, SoftwareQuadBlitter& blitter) const;
    void clear();

private:
    enum class Kind : uint8_t { Fill, Quad, Triangle };
    struct Draw {
        Kind kind = Kind::Fill;
        PixelBox box;  // narrowed to the pixels the shape may touch
        const Texture* texture = nullptr;
        const uint32_t* premultiplied = nullptr;  // the texture's, for a white quad
        const OpaqueRun* opaqueRuns = nullptr;    // likewise
        Color32 color{};
        ScreenQuad quad;
        ScreenTriangle triangle;
    };
    // `cover`: the pixels the command replaces whatever was there, if it does.
    void add(Draw draw, double left, double top, double right, double bottom, const std::shared_ptr<Texture>& texture,
             const PixelBox* cover = nullptr);

    std::vector<Draw> draws_;
    std::vector<std::shared_ptr<Texture>> held_;
    int firstRow_ = 0, endRow_ = 0;
    int64_t pixels_ = 0;
};

}  // namespace engine
