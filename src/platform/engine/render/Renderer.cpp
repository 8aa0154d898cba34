#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/core/FrameStats.h"
#include "engine/render/AxisAlignedQuad.h"
#include "engine/render/RenderError.h"
#include "engine/render/SoftwareTriangleFiller.h"

namespace engine {

namespace {

uint8_t multiplyByte(uint8_t value, float factor) {
    return static_cast<uint8_t>(std::lround(std::clamp(value * factor, 0.0f, 255.0f)));
}

Color32 shade(Color32 c, const Color& tint, bool grey) {
    Color32 out{multiplyByte(c.r, tint.r), multiplyByte(c.g, tint.g), multiplyByte(c.b, tint.b),
                multiplyByte(c.a, tint.a)};
    return grey ? greyscale(out) : out;
}

int drawThreadsSetting() {
    const long long machine = std::max(1u, std::thread::hardware_concurrency());
    const long long threads = Settings::global().getInt("render.drawThreads", std::min(4LL, machine));
    return static_cast<int>(std::clamp(threads, 1LL, 16LL));
}

// Below this many pixels a frame's recorded drawing is not worth waking threads for.
constexpr int64_t kPixelsWorthBands = 64 * 1024;

}  // namespace

WindowOptions WindowOptions::fromSettings() {
    const Settings& s = Settings::global();
    WindowOptions o;
    o.screenWidth = static_cast<int>(s.getInt("display.screenWidth", o.screenWidth));
    o.screenHeight = static_cast<int>(s.getInt("display.screenHeight", o.screenHeight));
    o.windowWidth = static_cast<int>(s.getInt("display.windowWidth", o.windowWidth));
    o.windowHeight = static_cast<int>(s.getInt("display.windowHeight", o.windowHeight));
    return o;
}

std::unique_ptr<Renderer> Renderer::createHeadless(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) throw RenderError("Invalid screen size");
    std::unique_ptr<Renderer> r(new Renderer());
    r->width_ = screenWidth;
    r->height_ = screenHeight;
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->surface_) throw RenderError(std::string("Cannot create the frame surface: ") + SDL_GetError());
    r->sdl_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->sdl_) throw RenderError(std::string("Cannot create the software renderer: ") + SDL_GetError());
    r->initCommon();
    return r;
}

std::unique_ptr<Renderer> Renderer::createWindow(const WindowOptions& o) {
    if (o.screenWidth <= 0 || o.screenHeight <= 0 || o.windowWidth <= 0 || o.windowHeight <= 0)
        throw RenderError("Invalid window or screen size");
    std::unique_ptr<Renderer> r(new Renderer());
    r->width_ = o.screenWidth;
    r->height_ = o.screenHeight;
    r->windowOptions_ = o;
    if (!o.deferDevice) r->makeDevice();
    return r;
}

void Renderer::openWindow() {
    // Left to choose, SDL falls back to its off-screen driver when no display
    // answers, and the game runs on with nothing visible: unless a driver is
    // named (SDL_VIDEODRIVER), only drivers that show something are tried.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        std::string shown;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const std::string name = SDL_GetVideoDriver(i);
            if (name != "offscreen" && name != "dummy" && name != "evdev") shown += (shown.empty() ? "" : ",") + name;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, shown.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw RenderError(std::string("No display to open a window on (") + SDL_GetError() +
                          "); run with --headless to play without a display");
    videoStarted_ = true;
    const WindowOptions& o = windowOptions_;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.windowWidth,
                               o.windowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) throw RenderError(std::string("Cannot create the window: ") + SDL_GetError());
}

void Renderer::makeDevice() {
    if (sdl_) return;
    if (surface_) throw RenderError("A headless renderer has its device from the start");
    if (!window_) openWindow();
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
        Log::warning(std::string("Accelerated renderer unavailable, using software: ") + SDL_GetError());
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) throw RenderError(std::string("Cannot create a renderer: ") + SDL_GetError());
    frame_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!frame_) {
        const std::string error = SDL_GetError();
        SDL_DestroyRenderer(sdl_);
        sdl_ = nullptr;
        throw RenderError("Cannot create the frame texture: " + error);
    }
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(sdl_, frame_);
    initCommon();
}

void Renderer::initCommon() {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    life_ = std::make_shared<detail::RendererLife>(detail::RendererLife{sdl_, software_, surface_ != nullptr, {}});
    life_->beforePixelsChange = [this](const Texture& texture) {
        // Drawn with the texels they were recorded or queued with.
        if (directDraws_.holds(texture)) runDirectDraws();
        if (texture.sdl_ && texture.sdl_ == batch_.texture) flush();
    };
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    life_.reset();  // textures still held elsewhere go inert
    if (frame_) SDL_DestroyTexture(frame_);
    if (sdl_) SDL_DestroyRenderer(sdl_);  // frees every texture made on it
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Renderer::notchInset() const {
    const long long inset = Settings::global().getInt("display.notchInset", 0);
    return static_cast<int>(std::clamp<long long>(inset, 0, height_));
}

Rect Renderer::safeArea() const {
    return {0, 0, static_cast<float>(width_), static_cast<float>(height_ - notchInset())};
}

std::shared_ptr<Texture> Renderer::createTexture(PixelBuffer&& pixels) {
    if (pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        throw RenderError("Pixel data does not match the texture size");
    makeDevice();
    return std::shared_ptr<Texture>(new Texture(life_, std::move(pixels)));
}

void Renderer::beginFrame(Color clearColor, const std::optional<Rect>& redrawArea) {
    makeDevice();
    runDirectDraws();  // a frame begun again before it ended
    batch_.vertices.clear();
    batch_.indices.clear();
    batch_.hold.reset();
    geometryCalls_ = 0;
    quadsBlitted_ = 0;
    trianglesFilled_ = 0;
    blitQuads_ = surface_ && software_ && Settings::global().getBool("render.softwareFastPath", true);
    drawThreads_ = blitQuads_ ? drawThreadsSetting() : 1;
    drawThreadsUsed_ = 1;
    if (frame_) SDL_SetRenderTarget(sdl_, frame_);
    partialFrame_ = false;
    if (redrawArea) {
        nextRedrawArea(clearColor, *redrawArea);
        return;
    }
    const Color32 c = toColor32(clearColor);
    if (blitQuads_) {
        // Cleared in the bands with the rest.
        prepareDirectDrawing();
        directDraws_.addFill(PixelBox{0, 0, width_, height_}, c);
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    sdlPending_ = true;
}

void Renderer::nextRedrawArea(Color clearColor, const Rect& redrawArea) {
    if (partialFrame_) drawNotchBand();  // the previous area is finished
    flush();  // what was queued belongs to the previous area
    partialFrame_ = false;
    SDL_Rect area{};
    const bool onScreen = drawArea(redrawArea, area);
    partialFrame_ = true;
    if (!onScreen) {
        // Nothing of the area is on screen: draws until the next area show nothing.
        redrawX0_ = redrawX1_ = redrawY0_ = redrawY1_ = 0;
        return;
    }
    redrawX0_ = area.x;
    redrawY0_ = area.y;
    redrawX1_ = area.x + area.w;
    redrawY1_ = area.y + area.h;
    // A clear ignores the clip; filling the area replaces its pixels alike.
    const Color32 c = toColor32(clearColor);
    if (blitQuads_) {
        prepareDirectDrawing();
        directDraws_.addFill(PixelBox{redrawX0_, redrawY0_, redrawX1_, redrawY1_}, c);
        return;
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderSetClipRect(sdl_, &area);
    SDL_RenderFillRect(sdl_, &area);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    sdlPending_ = true;
}

bool Renderer::drawArea(const std::optional<Rect>& clip, SDL_Rect& out) const {
    long x0 = 0, x1 = width_, y0 = 0, y1 = height_;
    if (clip) {
        // Pixels whose centres lie inside the clip, flipped to SDL's top-left origin.
        const Rect& c = *clip;
        x0 = std::max(0L, std::lround(c.xMin()));
        x1 = std::min<long>(width_, std::lround(c.xMax()));
        y0 = std::max(0L, std::lround(height_ - c.yMax()));
        y1 = std::min<long>(height_, std::lround(height_ - c.yMin()));
    }
    if (partialFrame_) {
        x0 = std::max<long>(x0, redrawX0_);
        x1 = std::min<long>(x1, redrawX1_);
        y0 = std::max<long>(y0, redrawY0_);
        y1 = std::min<long>(y1, redrawY1_);
    }
    if (x1 <= x0 || y1 <= y0) return false;
    out = SDL_Rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    return true;
}

void Renderer::drawMesh(const Mesh& mesh, const DrawState& state) {
    if (mesh.empty()) return;
    const bool grey = state.material == Material::Grey;
    std::shared_ptr<Texture> sampled;
    if (state.texture) {
        sampled = grey ? state.texture->greyscale() : state.texture;
        if (!sampled || !sampled->alive()) return;  // released or from a renderer that is gone
        if (!sampled->belongsTo(*this)) throw RenderError("Texture belongs to another renderer");
    }
    SDL_Rect area{};
    const bool clipped = state.clip.has_value() || partialFrame_;
    if (clipped && !drawArea(state.clip, area)) return;  // nothing of the clip is on screen
    for (uint32_t index : mesh.indices)
        if (index >= mesh.vertices.size()) throw RenderError("Mesh index out of range");

    if (!clipped) area = SDL_Rect{0, 0, 0, 0};

    vertexScratch_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        const Color32 c = shade(v.color, state.tint, grey);
        // SDL refuses the whole draw when a UV leaves [0, 1]; meshes built from
        // sums of tile sizes can overshoot by a rounding step.
        const float u = std::clamp(v.uv.x, 0.0f, 1.0f), w = std::clamp(1.0f - v.uv.y, 0.0f, 1.0f);
        vertexScratch_[i] = SDL_Vertex{SDL_FPoint{v.position.x, static_cast<float>(height_) - v.position.y},
                                       SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{u, w}};
    }
    if (!software_) {
        SDL_Texture* texture = sampled ? sampled->sdlTexture() : nullptr;
        if (sampled && !texture) return;
        useBatch(texture, area, sampled);
        const int base = static_cast<int>(batch_.vertices.size());
        batch_.vertices.insert(batch_.vertices.end(), vertexScratch_.begin(), vertexScratch_.end());
        for (uint32_t index : mesh.indices) batch_.indices.push_back(base + static_cast<int>(index));
        return;
    }
    // SDL's software renderer redraws two neighbouring triangles that share
    // two vertices and form an upright rectangle as one rectangle copy, and
    // with the triangle order of UI quads it picks the wrong source rectangle
    // (a whole quad in one texel's colour, or turned pictures unturned). Every
    // triangle gets vertices of its own, so no two ever share one.
    const std::vector<uint32_t>& idx = mesh.indices;
    for (size_t t = 0; t + 3 <= idx.size(); t += 3) {
        if (blitQuads_ && t + 6 <= idx.size()) {
            const SDL_Vertex* const pair[6] = {&vertexScratch_[idx[t]],     &vertexScratch_[idx[t + 1]],
                                               &vertexScratch_[idx[t + 2]], &vertexScratch_[idx[t + 3]],
                                               &vertexScratch_[idx[t + 4]], &vertexScratch_[idx[t + 5]]};
            ScreenQuad quad;
            if (asAxisAlignedQuad(pair, sampled != nullptr, quad)) {
                blitQuad(quad, sampled, area);
                t += 3;  // the pair's second triangle
                continue;
            }
        }
        if (blitQuads_) {
            fillTriangleDirectly(vertexScratch_[idx[t]], vertexScratch_[idx[t + 1]], vertexScratch_[idx[t + 2]],
                                 sampled, area);
            continue;
        }
        // Left to SDL (its texture made now if it was not yet).
        SDL_Texture* texture = sampled ? sampled->sdlTexture() : nullptr;
        if (sampled && !texture) return;
        useBatch(texture, area, sampled);
        const SDL_Vertex &a = vertexScratch_[idx[t]], &b = vertexScratch_[idx[t + 1]], &c = vertexScratch_[idx[t + 2]];
        if (texture) {
            queueSoftwareTriangle(sampled.get(), a, b, c);
        } else {
            queueVertex(a);
            queueVertex(b);
            queueVertex(c);
        }
    }
}

void Renderer::useBatch(SDL_Texture* texture, const SDL_Rect& area, const std::shared_ptr<Texture>& sampled) {
    const bool sameBatch = texture == batch_.texture && area.x == batch_.clipX && area.y == batch_.clipY &&
                           area.w == batch_.clipW && area.h == batch_.clipH;
    if (!sameBatch) {
        flush();
        batch_.texture = texture;
        batch_.clipX = area.x;
        batch_.clipY = area.y;
        batch_.clipW = area.w;
        batch_.clipH = area.h;
    }
    batch_.hold = sampled;
}

void Renderer::prepareDirectDrawing() {
    // Keep the order of drawing: what SDL holds goes into the pixels first.
    if (!batch_.indices.empty()) flush();
    if (sdlPending_) {
        SDL_RenderFlush(sdl_);
        sdlPending_ = false;
    }
}

void Renderer::runDirectDraws() const {
    if (directDraws_.empty()) return;
    const FrameSurface frame{static_cast<uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h};
    const int threads = drawThreads_;
    laneBlitters_.resize(static_cast<size_t>(threads));
    if (threads > 1 && directDraws_.pixelsCovered() >= kPixelsWorthBands) {
        if (!bands_ || bands_->threads() != threads) bands_ = std::make_unique<BandedExecutor>(threads);
        const int first = directDraws_.firstRow(), end = directDraws_.endRow();
        // Several bands a thread, so that one that finishes early takes more.
        const int bandRows = std::max(16, (end - first) / (threads * 4));
        const double waited = bands_->run(first, end, bandRows, [&](int y0, int y1, int lane) {
            directDraws_.replay(frame, y0, y1, laneBlitters_[static_cast<size_t>(lane)]);
        });
        FrameStats::global().addWaited(waited);
        drawThreadsUsed_ = threads;
    } else {
        directDraws_.replay(frame, 0, frame.height, laneBlitters_[0]);
    }
    directDraws_.clear();
}

PixelBox Renderer::directDrawingBox(const SDL_Rect& area) const {
    return area.w > 0 ? PixelBox{area.x, area.y, area.x + area.w, area.y + area.h} : PixelBox{0, 0, width_, height_};
}

void Renderer::blitQuad(const ScreenQuad& quad, const std::shared_ptr<Texture>& sampled, const SDL_Rect& area) {
    prepareDirectDrawing();
    directDraws_.addQuad(directDrawingBox(area), quad, sampled);
    ++quadsBlitted_;
}

void Renderer::fillTriangleDirectly(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                    const std::shared_ptr<Texture>& sampled, const SDL_Rect& area) {
    ScreenTriangle tri;
    const SDL_Vertex* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        tri.x[i] = v[i]->position.x;
        tri.y[i] = v[i]->position.y;
        tri.u[i] = v[i]->tex_coord.x;
        tri.t[i] = v[i]->tex_coord.y;
        tri.color[i] = Color32{v[i]->color.r, v[i]->color.g, v[i]->color.b, v[i]->color.a};
    }
    prepareDirectDrawing();
    directDraws_.addTriangle(directDrawingBox(area), tri, sampled);
    ++trianglesFilled_;
}

void Renderer::queueVertex(const SDL_Vertex& v) {
    batch_.indices.push_back(static_cast<int>(batch_.vertices.size()));
    batch_.vertices.push_back(v);
}

void Renderer::flush() {
    if (!batch_.indices.empty()) {
        runDirectDraws();  // recorded before the batch
        if (batch_.clipW > 0) {
            const SDL_Rect r{batch_.clipX, batch_.clipY, batch_.clipW, batch_.clipH};
            SDL_RenderSetClipRect(sdl_, &r);
        } else {
            SDL_RenderSetClipRect(sdl_, nullptr);
        }
        if (SDL_RenderGeometry(sdl_, batch_.texture, batch_.vertices.data(), static_cast<int>(batch_.vertices.size()),
                               batch_.indices.data(), static_cast<int>(batch_.indices.size())) != 0)
            Log::warning(std::string("Drawing a mesh failed: ") + SDL_GetError());
        ++geometryCalls_;
        sdlPending_ = true;
    }
    batch_.vertices.clear();
    batch_.indices.clear();
    batch_.hold.reset();
    batch_.texture = nullptr;
    batch_.clipX = batch_.clipY = batch_.clipW = batch_.clipH = 0;
}

namespace {

// The software rasteriser steps texture coordinates in 32-bit integers scaled
// by the triangle's area: a textured triangle much larger than this (a
// picture over the whole screen) overflows them, drawing part of it from the
// wrong place or reading outside the texture.
constexpr float kMaxSoftwareTriangleExtent = 256;

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((int(x) + int(y) + 1) / 2); };
    return SDL_Vertex{SDL_FPoint{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
                      SDL_Color{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                                mix(a.color.a, b.color.a)},
                      SDL_FPoint{(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// The rasteriser also spreads a triangle's UV span of n texels over n - 1 of
// them (a picture's last row and column never show, a middle one shows
// twice). Each axis's span is stretched from its smallest coordinate so that
// the largest moves out by one and a half texels, into the padding the
// texture keeps for it (anything from one to two texels maps exactly; the
// half absorbs float error), and the smallest moves in by a twentieth, off
// the texel edge it could round below.
void widenForSoftwareRasteriser(SDL_Vertex (&tri)[3], const Texture& sampled) {
    const Vector2 scale = sampled.uvScale(), texel = sampled.texelSize();
    auto widen = [&](float SDL_FPoint::*axis, float axisScale, float step) {
        float lo = 2, hi = -1;
        for (SDL_Vertex& v : tri) {
            v.tex_coord.*axis *= axisScale;
            lo = std::min(lo, v.tex_coord.*axis);
            hi = std::max(hi, v.tex_coord.*axis);
        }
        const float span = hi - lo;
        if (span < step * 0.5f) return;  // no span to widen
        for (SDL_Vertex& v : tri) {
            float& c = v.tex_coord.*axis;
            const float t = (c - lo) / span;
            c = std::min(1.0f, lo + step * 0.05f * (1 - t) + t * (span + step * 1.5f));
        }
    };
    widen(&SDL_FPoint::x, scale.x, texel.x);
    widen(&SDL_FPoint::y, scale.y, texel.y);
}

}  // namespace

void Renderer::queueSoftwareTriangle(const Texture* sampled, const SDL_Vertex& a, const SDL_Vertex& b,
                                     const SDL_Vertex& c) {
    const float width = std::max({a.position.x, b.position.x, c.position.x}) -
                        std::min({a.position.x, b.position.x, c.position.x});
    const float height = std::max({a.position.y, b.position.y, c.position.y}) -
                         std::min({a.position.y, b.position.y, c.position.y});
    if (width > kMaxSoftwareTriangleExtent || height > kMaxSoftwareTriangleExtent) {
        // Four halves-sized triangles with the same winding.
        const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
        queueSoftwareTriangle(sampled, a, ab, ca);
        queueSoftwareTriangle(sampled, ab, b, bc);
        queueSoftwareTriangle(sampled, ca, bc, c);
        queueSoftwareTriangle(sampled, ab, bc, ca);
        return;
    }
    SDL_Vertex corners[3] = {a, b, c};
    if (sampled) widenForSoftwareRasteriser(corners, *sampled);
    for (const SDL_Vertex& v : corners) queueVertex(v);
}

void Renderer::drawNotchBand() {
    if (const int inset = notchInset(); inset > 0) {
        Mesh band;
        band.addQuad(Rect{0, static_cast<float>(height_ - inset), static_cast<float>(width_), static_cast<float>(inset)},
                     Color32{0, 0, 0, 255});
        drawMesh(band);
    }
}

void Renderer::endFrame() {
    drawNotchBand();
    flush();
    runDirectDraws();
    partialFrame_ = false;
    drawThreadsLastFrame_ = drawThreadsUsed_;
    geometryCallsLastFrame_ = geometryCalls_;
    quadsBlittedLastFrame_ = quadsBlitted_;
    trianglesFilledLastFrame_ = trianglesFilled_;
    SDL_RenderSetClipRect(sdl_, nullptr);
    ++frames_;
    if (!window_) {
        SDL_RenderFlush(sdl_);
        sdlPending_ = false;
        return;
    }
    int ow = 0, oh = 0;
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    const Rect box = letterbox(ow, oh);
    SDL_Rect dst{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                 static_cast<int>(box.height)};
    SDL_RenderCopy(sdl_, frame_, nullptr, &dst);
    SDL_RenderPresent(sdl_);
    SDL_SetRenderTarget(sdl_, frame_);
}

Rect Renderer::letterbox(int ow, int oh) const {
    const float scale = std::min(static_cast<float>(ow) / width_, static_cast<float>(oh) / height_);
    const float w = std::round(width_ * scale), h = std::round(height_ * scale);
    return {std::floor((ow - w) / 2), std::floor((oh - h) / 2), w, h};
}

PixelBuffer Renderer::readPixels() const {
    PixelBuffer out(width_, height_);
    if (!sdl_) return out;  // nothing drawn yet
    runDirectDraws();
    if (frame_) SDL_SetRenderTarget(sdl_, frame_);
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) != 0)
        throw RenderError(std::string("Cannot read the frame: ") + SDL_GetError());
    return out;
}

void Renderer::saveScreenshotPng(const std::string& path) const { writePng(readPixels(), path); }

Vector2 Renderer::windowToScreen(Vector2 p) const {
    if (!window_) return {p.x, static_cast<float>(height_) - p.y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Rect box = letterbox(ww, wh);
    const float scale = box.width / width_;
    return {(p.x - box.x) / scale, static_cast<float>(height_) - (p.y - box.y) / scale};
}

}  // namespace engine
