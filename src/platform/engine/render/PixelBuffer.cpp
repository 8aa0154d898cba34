#include "engine/render/PixelBuffer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/render/RenderError.h"

namespace engine {

PixelBuffer::PixelBuffer(int w, int h, Color32 fill) : width(w), height(h) {
    if (w < 0 || h < 0) throw RenderError("Invalid pixel buffer size");
    rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r;
        rgba[i + 1] = fill.g;
        rgba[i + 2] = fill.b;
        rgba[i + 3] = fill.a;
    }
}

Color32 PixelBuffer::atRow(int x, int row) const {
    if (x < 0 || row < 0 || x >= width || row >= height) throw RenderError("Pixel outside the buffer");
    const uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelBuffer::setAtRow(int x, int row, Color32 c) {
    if (x < 0 || row < 0 || x >= width || row >= height) throw RenderError("Pixel outside the buffer");
    uint8_t* p = &rgba[(static_cast<size_t>(row) * width + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

Color32 greyscale(Color32 c) {
    const double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    const auto v = static_cast<uint8_t>(std::lround(std::min(l, 255.0)));
    return {v, v, v, c.a};
}

PixelBuffer greyscale(const PixelBuffer& pixels) {
    PixelBuffer out = pixels;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        Color32 g = greyscale(Color32{out.rgba[i], out.rgba[i + 1], out.rgba[i + 2], out.rgba[i + 3]});
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = g.r;
    }
    return out;
}

void writePng(const PixelBuffer& pixels, const std::string& path) {
    if (pixels.empty()) throw RenderError("Cannot write an empty picture: " + path);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels.rgba.data()), pixels.width, pixels.height, 32, pixels.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) throw RenderError(std::string("Cannot wrap pixels: ") + SDL_GetError());
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw RenderError("Cannot write PNG " + path + ": " + IMG_GetError());
}

PixelBuffer readPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw RenderError("Cannot read PNG " + path + ": " + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) throw RenderError("Cannot convert PNG " + path + ": " + SDL_GetError());
    PixelBuffer out(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(&out.rgba[static_cast<size_t>(row) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
