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
    sdl_ = SDL_CreateTexture(owner->sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                             pixels_.width, pixels_.height);
    if (!sdl_) throw RenderError(std::string("Cannot create texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl_, SDL_ScaleModeLinear);
    upload();
}

Texture::~Texture() { release(); }

void Texture::upload() {
    if (alive()) SDL_UpdateTexture(sdl_, nullptr, pixels_.rgba.data(), pixels_.width * 4);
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
