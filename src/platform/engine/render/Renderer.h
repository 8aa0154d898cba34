#pragma once
// Draws UI meshes through SDL2's renderer, either into a portrait window
// (the screen-size frame is drawn into a target texture and scaled to fit the
// window, so it can be read back at any time) or headless into an offscreen
// RGBA picture. Positions are screen pixels with the origin at the
// bottom-left and y up; UVs have v = 0 at the texture's bottom row. Blending
// is straight (non-premultiplied) alpha.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/BandedExecutor.h"
#include "engine/render/DirectDrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SoftwareQuadBlitter.h"
#include "engine/render/Texture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

enum class Material {
    Normal,
    // Desaturated: the texture's cached greyscale copy (luminance 0.299 R +
    // 0.587 G + 0.114 B, alpha kept) and vertex colours (after the tint)
    // turned grey the same way, so the result never shows a hue.
    Grey,
};

struct DrawState {
    std::shared_ptr<Texture> texture;  // none: plain white
    Color tint = Color::white();       // multiplies every vertex colour
    std::optional<Rect> clip;          // screen pixels; nothing outside is drawn
    Material material = Material::Normal;
};

struct WindowOptions {
    std::string title = "Velmora";
    int screenWidth = 1080;  // logical screen the UI draws into
    int screenHeight = 1920;
    int windowWidth = 540;   // initial window size; the frame is scaled to fit
    int windowHeight = 960;
    // Nothing of SDL's video is started yet: the window and its drawing
    // device (SDL's renderer and the frame texture) are made by makeDevice()
    // or by the first draw or texture that needs them. Starting SDL's video
    // (tens of ms under X11) and a software GL device (over 100 ms) can then
    // overlap other waiting of the program.
    bool deferDevice = false;
    // display.screenWidth/Height and display.windowWidth/Height override the defaults.
    static WindowOptions fromSettings();
};

class Renderer {
public:
    // Headless: a software renderer over an RGBA surface of the screen size.
    static std::unique_ptr<Renderer> createHeadless(int screenWidth, int screenHeight);
    // A window: accelerated renderer, software when that fails. Throws RenderError.
    static std::unique_ptr<Renderer> createWindow(const WindowOptions& options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool headless() const { return surface_ != nullptr; }
    bool software() const { return software_; }
    // Whether the drawing device is made (always headless and for a window
    // made without deferDevice); makeDevice() makes it, once, with the window
    // when that was deferred too. Throws RenderError (no display, no renderer).
    bool deviceReady() const { return sdl_ != nullptr; }
    void makeDevice();

    // The screen minus the simulated notch: setting display.notchInset
    // (pixels at the top, default 0). Bottom-left origin.
    Rect safeArea() const;
    int notchInset() const;

    // Textures from RGBA8 pixels (rows top first); linear filtering.
    std::shared_ptr<Texture> createTexture(const PixelBuffer& pixels) { return createTexture(PixelBuffer(pixels)); }
    std::shared_ptr<Texture> createTexture(PixelBuffer&& pixels);
    std::shared_ptr<Texture> createTexture(const Texture2D& texture) {
        return createTexture(PixelBuffer::fromTexture(texture));
    }

    // Starts a frame. With `redrawArea` (screen pixels, whole numbers) only
    // that part is cleared and drawn: every draw until endFrame() is clipped
    // to it and the rest of the last frame stays as it was.
    void beginFrame(Color clearColor = Color::black(), const std::optional<Rect>& redrawArea = std::nullopt);
    // In a frame begun with a redraw area: moves on to another area (cleared
    // likewise); later draws are clipped to it.
    void nextRedrawArea(Color clearColor, const Rect& redrawArea);
    // Queues the mesh; consecutive meshes with the same texture and clip are
    // sent to SDL as one batch of triangles.
    void drawMesh(const Mesh& mesh, const DrawState& state = {});
    // Finishes the frame (the notch band is drawn over the top) and shows it
    // in the window.
    void endFrame();
    int framesDrawn() const { return frames_; }
    // SDL geometry calls made for the last finished frame (one per batch).
    int geometryCallsLastFrame() const { return geometryCallsLastFrame_; }
    // Headless, triangles skip SDL's triangle filler and are drawn straight
    // into the frame, upright one-colour rectangles in quicker spans (setting
    // render.softwareFastPath, default true; false sends everything to SDL).
    // Rectangles and other triangles so drawn last frame:
    int quadsBlittedLastFrame() const { return quadsBlittedLastFrame_; }
    int trianglesFilledLastFrame() const { return trianglesFilledLastFrame_; }
    // What is so drawn is recorded and drawn in horizontal bands on
    // render.drawThreads threads at once (the frame's thread included;
    // default: up to 4 of the machine's cores, 1: all on the frame's thread),
    // before anything SDL draws, at a read-back and when the frame ends. The
    // frame's thread waits for the bands; that wait is counted in the frame
    // statistics' drawing. Drawing of a few pixels stays on the frame's
    // thread. Threads that drew (some of) the last frame:
    int drawThreadsLastFrame() const { return drawThreadsLastFrame_; }

    // The last frame, screen size, rows top first (all clear before the
    // device of a deferred window is made).
    PixelBuffer readPixels() const;
    void saveScreenshotPng(const std::string& path) const;

    // Window coordinates (SDL, top-left origin) to screen pixels (bottom-left).
    Vector2 windowToScreen(Vector2 windowPoint) const;
    // nullptr headless, and for a deferred window until makeDevice().
    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    const std::shared_ptr<detail::RendererLife>& life() const { return life_; }

private:
    Renderer() = default;
    void initCommon();
    Rect letterbox(int outputWidth, int outputHeight) const;
    // The pixels (SDL's top-left origin) a draw may touch: its clip within
    // the screen and the frame's redraw area. Empty when nothing can show.
    bool drawArea(const std::optional<Rect>& clip, SDL_Rect& out) const;
    // Sends the queued batch to SDL.
    void flush();
    // The simulated notch: black over the top, within the current redraw area.
    void drawNotchBand();
    // One textured triangle for the software renderer, cut into quarters until
    // small enough for its rasteriser, each piece's UVs corrected for `sampled`,
    // appended to the batch as three vertices of its own.
    void queueSoftwareTriangle(const Texture* sampled, const SDL_Vertex& a, const SDL_Vertex& b,
                               const SDL_Vertex& c);
    void queueVertex(const SDL_Vertex& v);
    // Makes the batch the one for `texture` and `area` (sending the last one if different).
    void useBatch(SDL_Texture* texture, const SDL_Rect& area, const std::shared_ptr<Texture>& sampled);
    // Recorded for the headless frame, after what SDL still holds; `area`
    // as a batch's clip (empty: none).
    void blitQuad(const ScreenQuad& quad, const std::shared_ptr<Texture>& sampled, const SDL_Rect& area);
    void fillTriangleDirectly(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                              const std::shared_ptr<Texture>& sampled, const SDL_Rect& area);
    // Readies the frame for drawing recorded from now on: what SDL holds goes into the pixels first.
    void prepareDirectDrawing();
    PixelBox directDrawingBox(const SDL_Rect& area) const;
    // Draws what is recorded (in bands where that pays) and forgets it.
    void runDirectDraws() const;

    void openWindow();

    int width_ = 0;
    int height_ = 0;
    WindowOptions windowOptions_;  // a window's, kept for its deferred opening
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless frame
    SDL_Texture* frame_ = nullptr;    // window: screen-size frame, scaled on present
    SDL_Renderer* sdl_ = nullptr;
    bool videoStarted_ = false;
    bool software_ = false;
    int frames_ = 0;
    int geometryCalls_ = 0;
    int geometryCallsLastFrame_ = 0;
    bool blitQuads_ = false;  // this frame draws its triangles itself (set by beginFrame)
    bool sdlPending_ = false;  // SDL may hold drawing not yet in the frame's pixels
    int quadsBlitted_ = 0;
    int quadsBlittedLastFrame_ = 0;
    int trianglesFilled_ = 0;
    int trianglesFilledLastFrame_ = 0;
    // The recorded drawing owed to the frame (drawn by const read-backs too).
    mutable DirectDrawList directDraws_;
    mutable std::unique_ptr<BandedExecutor> bands_;
    mutable std::vector<SoftwareQuadBlitter> laneBlitters_;  // one per band thread
    int drawThreads_ = 1;           // this frame's setting
    mutable int drawThreadsUsed_ = 1;  // this frame's, so far
    int drawThreadsLastFrame_ = 1;
    std::shared_ptr<detail::RendererLife> life_;
    std::vector<SDL_Vertex> vertexScratch_;
    // Triangles waiting for one SDL call: same texture (kept alive until
    // sent), same clip rectangle.
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::shared_ptr<Texture> hold;
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    } batch_;
    // The frame's redraw area in SDL pixels (x0, y0, x1, y1); none: whole frame.
    bool partialFrame_ = false;
    int redrawX0_ = 0, redrawY0_ = 0, redrawX1_ = 0, redrawY1_ = 0;
};

}  // namespace engine
