#include "engine/render/Texture.h"

#include <SDL.h>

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
    if (owner->software) {
        scaleX_ = pixels_.width < 4 ? (4 + pixels_.width - 1) / pixels_.width : 1;
        scaleY_ = pixels_.height < 4 ? (4 + pixels_.height - 1) / pixels_.height : 1;
    }
    sdl_ = SDL_CreateTexture(owner->sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                             pixels_.width * scaleX_, pixels_.height * scaleY_);
    if (!sdl_) throw RenderError(std::string("Cannot create texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl_, SDL_ScaleModeLinear);
    upload();
}

Texture::~Texture() { release(); }

void Texture::upload() {
    if (!alive()) return;
    if (scaleX_ == 1 && scaleY_ == 1) {
        SDL_UpdateTexture(sdl_, nullptr, pixels_.rgba.data(), pixels_.width * 4);
        return;
    }
    PixelBuffer big(pixels_.width * scaleX_, pixels_.height * scaleY_);
    for (int row = 0; row < big.height; ++row)
        for (int x = 0; x < big.width; ++x) big.setAtRow(x, row, pixels_.atRow(x / scaleX_, row / scaleY_));
    SDL_UpdateTexture(sdl_, nullptr, big.rgba.data(), big.width * 4);
}

void Texture::update(const PixelBuffer& pixels) {
    if (pixels.width != pixels_.width || pixels.height != pixels_.height ||
        pixels.rgba.size() != pixels_.rgba.size())
        throw RenderError("Texture update with a different size");
    pixels_ = pixels;
    grey_.reset();
    upload();
}

void Texture::release() {
    if (sdl_ && !life_.expired()) SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
    grey_.reset();
}

bool Texture::alive() const { return sdl_ && !life_.expired(); }

bool Texture::belongsTo(const Renderer& renderer) const {
    auto owner = life_.lock();
    return owner && owner == renderer.life();
}

std::shared_ptr<Texture> Texture::greyscale() {
    if (!alive()) return nullptr;
    if (!grey_) grey_ = std::shared_ptr<Texture>(new Texture(life_, engine::greyscale(pixels_)));
    return grey_;
}

}  // namespace engine
