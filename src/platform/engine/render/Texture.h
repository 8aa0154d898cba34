#pragma once
// A GPU texture owned by a Renderer. Handles are shared; a texture that
// outlives its renderer becomes inert (its GPU side went with the renderer).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SoftwareQuadBlitter.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture;

namespace detail {
// Shared with textures; expires when the renderer is destroyed.
struct RendererLife {
    SDL_Renderer* sdl = nullptr;
    bool software = false;
    // Headless drawing reads textures' own pixels: SDL's copy is made only
    // when SDL first draws the texture.
    bool uploadOnFirstUse = false;
    // Called before a texture's pixels change, so that triangles the
    // renderer still holds for it are drawn with the pixels they were queued with.
    std::function<void(const Texture&)> beforePixelsChange;
};
}  // namespace detail

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    // The CPU copy of the pixels (rows top first).
    const PixelBuffer& pixels() const { return pixels_; }

    // Replaces every pixel; the size must match. Throws RenderError.
    void update(const PixelBuffer& pixels);
    void update(const Texture2D& texture) { update(PixelBuffer::fromTexture(texture)); }
    // Replaces only rows [firstRow, endRow) (top first) with those of
    // `pixels`, which has the texture's size: copied, classified and uploaded
    // alone, so a large texture that changes a little (a glyph atlas) does not
    // pay for all of it. Throws RenderError for another size or a bad range.
    void updateRows(const PixelBuffer& pixels, int firstRow, int endRow);
    // Frees the GPU side now; drawing it afterwards draws nothing.
    void release();
    // True until released or the renderer is gone.
    bool alive() const;
    bool belongsTo(const class Renderer& renderer) const;

    // The desaturated copy drawn by the grey material, made on first use and
    // rebuilt after update().
    std::shared_ptr<Texture> greyscale();

    // SDL's texture, made and uploaded here on first use where that is
    // deferred; null when not alive or SDL cannot make it.
    SDL_Texture* sdlTexture();

    // Software renderers only (identity elsewhere): the uploaded texture has
    // two extra columns and rows (copies of the last ones), and a UV of the
    // picture maps to uv * uvScale() in it; texelSize() is one uploaded texel
    // in UV units. See Renderer::drawMesh.
    Vector2 uvScale() const { return uvScale_; }
    Vector2 texelSize() const { return texelSize_; }
    // Software renderers only (empty elsewhere): each row's alpha, for
    // copying opaque spans unblended.
    const std::vector<RowAlpha>& rowAlpha() const { return rowAlpha_; }
    // Software renderers only: the texels premultiplied by their alpha (as a
    // white quad blends them), so partly clear rows need not be premultiplied
    // again every frame. Made on first use, again after update(); null when
    // no row is partly clear or elsewhere.
    const uint32_t* premultipliedTexels();
    // Likewise each row's longest opaque run (findOpaqueRuns); null when no
    // row is partly clear or elsewhere.
    const OpaqueRun* opaqueRuns();

private:
    friend class Renderer;
    Texture(std::weak_ptr<detail::RendererLife> life, PixelBuffer pixels);
    void createSdlTexture();
    void upload();
    // The grey copy and the blitter's premultiplied texels and opaque runs, made again when next asked.
    void dropDerivedCopies();
    // Throws RenderError unless `pixels` has this texture's size.
    void requireSameSize(const PixelBuffer& pixels) const;
    void uploadPadding();
    // Upload scale per axis (see Texture.cpp).
    int scaleX_ = 1, scaleY_ = 1;
    int pad_ = 0;  // extra columns and rows on software renderers
    Vector2 uvScale_{1, 1};
    Vector2 texelSize_{0, 0};
    std::vector<RowAlpha> rowAlpha_;
    std::vector<uint32_t> premultiplied_;
    bool premultipliedMade_ = false;
    std::vector<OpaqueRun> opaqueRuns_;
    bool opaqueRunsMade_ = false;

    std::weak_ptr<detail::RendererLife> life_;
    SDL_Texture* sdl_ = nullptr;
    bool released_ = false;
    PixelBuffer pixels_;
    std::shared_ptr<Texture> grey_;
};

}  // namespace engine
