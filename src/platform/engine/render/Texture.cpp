/*
 * Keeps a picture's pixels in memory and mirrors them into an SDL texture, made either at
 * construction or at the first sdlTexture() call. A change runs in a fixed order: size check, the
 * renderer's hook, new pixels, derived copies dropped, rows classified again, upload. The grey
 * copy, premultiplied texels and opaque runs are built from the pixels on request and kept until
 * the next change. The renderer is held weakly, so once it is gone the pixels can still be read
 * and updated, but SDL is left alone.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/image/PixelRelease.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"

namespace engine {

Texture::Texture(std::weak_ptr<detail::RendererLife> life, PixelBuffer pixels)
    : life_(std::move(life)), pixels_(std::move(pixels)) {
    auto owner = life_.lock();
    if (!owner) throw RenderError("Cannot create a texture without a renderer");
    if (pixels_.empty()) throw RenderError("Cannot create an empty texture");
    // SDL's software triangle filler samples textures narrower or lower than
    // 4 pixels wrongly (one texel everywhere); those upload enlarged by a whole
    // factor, nearest neighbour, which keeps every UV on the same texel.
    // Its triangle filler also maps a UV span of n texels onto n - 1 of them,
    // losing the last row and column of every picture; the renderer widens
    // each span, which two extra columns and rows make room for.
    if (owner->software) {
        // Division rounded up gives the smallest whole factor that reaches 4 texels: width 3 gives
        // 6 / 3 = 2, so 6 columns, and width 1 gives 4. Each axis has its own factor.
        scaleX_ = pixels_.width < 4 ? (4 + pixels_.width - 1) / pixels_.width : 1;
        scaleY_ = pixels_.height < 4 ? (4 + pixels_.height - 1) / pixels_.height : 1;
        pad_ = 2;
    }
    const int uploadW = pixels_.width * scaleX_ + pad_, uploadH = pixels_.height * scaleY_ + pad_;
    // The share of the uploaded texture that the picture covers: 3 columns doubled to 6 plus 2 of
    // padding give 6 / 8 = 0.75. Without padding it is exactly 1.
    uvScale_ = {static_cast<float>(uploadW - pad_) / static_cast<float>(uploadW),
                static_cast<float>(uploadH - pad_) / static_cast<float>(uploadH)};
    texelSize_ = {1.0f / static_cast<float>(uploadW), 1.0f / static_cast<float>(uploadH)};
    // Left empty on other renderers, which is what makes premultipliedTexels() and opaqueRuns()
    // return null there.
    if (pad_) rowAlpha_ = classifyRows(pixels_);
    if (!owner->uploadOnFirstUse) createSdlTexture();
}

// The upload size must match the constructor's, since uvScale_ and texelSize_ were worked out from
// it. With the renderer gone, sdl_ simply stays null.
void Texture::createSdlTexture() {
    auto owner = life_.lock();
    if (!owner) return;
    const int uploadW = pixels_.width * scaleX_ + pad_, uploadH = pixels_.height * scaleY_ + pad_;
    sdl_ = SDL_CreateTexture(owner->sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, uploadW, uploadH);
    if (!sdl_) throw RenderError(std::string("Cannot create texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl_, SDL_ScaleModeLinear);
    upload();
}

SDL_Texture* Texture::sdlTexture() {
    if (!alive()) return nullptr;
    if (!sdl_) {
        try {
            createSdlTexture();
        } catch (const RenderError& e) {
            // sdl_ is still null after a failure, so the next call tries again.
            Log::warning(e.what());
            return nullptr;
        }
    }
    return sdl_;
}

Texture::~Texture() {
    release();
    // A scene's pictures are tens of megabytes: handing them back to the
    // system is done off this thread.
    PixelRelease::release(std::move(pixels_.rgba));
}

void Texture::upload() {
    if (!alive() || !sdl_) return;  // not made yet: made from the pixels then current
    const int w = pixels_.width * scaleX_, h = pixels_.height * scaleY_;
    if (scaleX_ == 1 && scaleY_ == 1) {
        SDL_Rect area{0, 0, w, h};
        SDL_UpdateTexture(sdl_, &area, pixels_.rgba.data(), pixels_.width * 4);
        if (pad_) uploadPadding();
        return;
    }
    PixelBuffer big(w, h);
    // Integer division repeats each texel: at a factor of 2, columns 0 and 1 both read texel 0.
    for (int row = 0; row < big.height; ++row)
        for (int x = 0; x < big.width; ++x) big.setAtRow(x, row, pixels_.atRow(x / scaleX_, row / scaleY_));
    SDL_Rect area{0, 0, w, h};
    SDL_UpdateTexture(sdl_, &area, big.rgba.data(), big.width * 4);
    if (pad_) uploadPadding();
}

void Texture::uploadPadding() {
    const int w = pixels_.width * scaleX_, h = pixels_.height * scaleY_;
    // The columns right of the picture repeat its last column, the rows below
    // its last row (and the corner its last pixel).
    std::vector<uint8_t> columns(static_cast<size_t>(h + pad_) * pad_ * 4), rows(static_cast<size_t>(w) * pad_ * 4);
    for (int y = 0; y < h + pad_; ++y) {
        // Rows below the picture clamp to its last one before being scaled back: with 3 rows
        // doubled to 6, y = 7 becomes 5, and 5 / 2 is row 2.
        const Color32 c = pixels_.atRow(pixels_.width - 1, std::min(y, h - 1) / scaleY_);
        for (int x = 0; x < pad_; ++x) std::memcpy(&columns[(static_cast<size_t>(y) * pad_ + x) * 4], &c, 4);
    }
    for (int y = 0; y < pad_; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixels_.atRow(x / scaleX_, pixels_.height - 1);
            std::memcpy(&rows[(static_cast<size_t>(y) * w + x) * 4], &c, 4);
        }
    SDL_Rect right{w, 0, pad_, h + pad_};
    SDL_UpdateTexture(sdl_, &right, columns.data(), pad_ * 4);
    SDL_Rect below{0, h, w, pad_};
    SDL_UpdateTexture(sdl_, &below, rows.data(), w * 4);
}

void Texture::requireSameSize(const PixelBuffer& pixels) const {
    // The byte count is compared too, because updateRows() copies straight out of the other buffer
    // by offset.
    if (pixels.width != pixels_.width || pixels.height != pixels_.height ||
        pixels.rgba.size() != pixels_.rgba.size())
        throw RenderError("Texture update with a different size");
}

void Texture::update(const PixelBuffer& pixels) {
    requireSameSize(pixels);
    // Must run while pixels_ still holds the old picture, as triangles already queued are drawn
    // from it.
    if (auto life = life_.lock(); life && life->beforePixelsChange && alive()) life->beforePixelsChange(*this);
    pixels_ = pixels;
    dropDerivedCopies();
    if (pad_) rowAlpha_ = classifyRows(pixels_);
    upload();
}

void Texture::updateRows(const PixelBuffer& pixels, int firstRow, int endRow) {
    requireSameSize(pixels);
    if (firstRow < 0 || endRow > pixels_.height || firstRow > endRow) throw RenderError("Texture update outside its rows");
    // An empty range leaves the derived copies and the queued triangles alone.
    if (firstRow == endRow) return;
    if (auto life = life_.lock(); life && life->beforePixelsChange && alive()) life->beforePixelsChange(*this);
    const size_t rowBytes = static_cast<size_t>(pixels_.width) * 4;
    std::memcpy(pixels_.rgba.data() + firstRow * rowBytes, pixels.rgba.data() + firstRow * rowBytes,
                (endRow - firstRow) * rowBytes);
    dropDerivedCopies();
    // Kept current even when the texture is released or not uploaded yet, because it describes
    // pixels_ and not SDL's copy.
    if (pad_)
        for (int row = firstRow; row < endRow; ++row) rowAlpha_[row] = classifyRow(pixels_, row);
    if (!alive() || !sdl_) return;  // made from the current pixels when first drawn
    // An enlarged texture is tiny, with an axis under 4 texels, and its rows do not line up with
    // the uploaded ones, so all of it is sent again.
    if (scaleX_ != 1 || scaleY_ != 1) {
        upload();
        return;
    }
    SDL_Rect area{0, firstRow, pixels_.width, endRow - firstRow};
    SDL_UpdateTexture(sdl_, &area, pixels_.rgba.data() + firstRow * rowBytes, static_cast<int>(rowBytes));
    // The right-hand padding repeats the last texel of the changed rows, and the bottom padding
    // may repeat one of them.
    if (pad_) uploadPadding();
}

void Texture::dropDerivedCopies() {
    grey_.reset();
    premultiplied_.clear();
    premultipliedMade_ = false;
    opaqueRuns_.clear();
    opaqueRunsMade_ = false;
}

void Texture::release() {
    // Destroying the renderer already freed its textures, so the handle may only be destroyed
    // while the renderer lives. A second call finds sdl_ null and does no harm.
    if (sdl_ && !life_.expired()) SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
    released_ = true;
    grey_.reset();
}

bool Texture::alive() const { return !released_ && !life_.expired(); }

bool Texture::belongsTo(const Renderer& renderer) const {
    auto owner = life_.lock();
    return owner && owner == renderer.life();
}

const uint32_t* Texture::premultipliedTexels() {
    if (!premultipliedMade_) {
        // Set even when there turns out to be nothing to make, so a picture without mixed rows is
        // not searched again at each call. The returned pointer holds good until the pixels next
        // change.
        premultipliedMade_ = true;
        if (std::find(rowAlpha_.begin(), rowAlpha_.end(), RowAlpha::Mixed) != rowAlpha_.end()) {
            const size_t count = static_cast<size_t>(pixels_.width) * pixels_.height;
            premultiplied_.resize(count);
            std::memcpy(premultiplied_.data(), pixels_.rgba.data(), count * 4);
            // In pieces, so the inverse alphas (not kept) need no buffer of the picture's size.
            constexpr size_t kPiece = 256;
            uint32_t unusedInverse[kPiece];
            // 600 texels go in pieces of 256, 256 and 88. Each piece is converted in place, and
            // the white multiplier leaves only the texel's own alpha to apply.
            for (size_t at = 0; at < count; at += kPiece) {
                const int n = static_cast<int>(std::min(kPiece, count - at));
                pixel::premultiplySpan(premultiplied_.data() + at, 0xFFFFFFFFu, n, premultiplied_.data() + at, unusedInverse);
            }
        }
    }
    return premultiplied_.empty() ? nullptr : premultiplied_.data();
}

const OpaqueRun* Texture::opaqueRuns() {
    if (!opaqueRunsMade_) {
        opaqueRunsMade_ = true;
        if (std::find(rowAlpha_.begin(), rowAlpha_.end(), RowAlpha::Mixed) != rowAlpha_.end())
            opaqueRuns_ = findOpaqueRuns(pixels_);
    }
    return opaqueRuns_.empty() ? nullptr : opaqueRuns_.data();
}

std::shared_ptr<Texture> Texture::greyscale() {
    if (!alive()) return nullptr;
    // The copy shares this texture's renderer. A caller still holding it after an update keeps the
    // old grey picture, since the update only drops this reference and the next call makes a new
    // one.
    if (!grey_) grey_ = std::shared_ptr<Texture>(new Texture(life_, engine::greyscale(pixels_)));
    return grey_;
}

}  // namespace engine
