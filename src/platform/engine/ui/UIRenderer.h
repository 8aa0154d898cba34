#pragma once
// The UI's part of a World's frame. Created for a world the first time a
// canvas is enabled in it (or by of()), it adds these pass hooks:
//   Destruction (after deferred destruction): canvas scalers re-evaluated
//               and root canvases placed over the screen.
//   Layout      (not used here: layout groups rebuild their dirty roots in
//               this pass, so sizes are final before meshes are built.)
//   Draw        dirty meshes rebuilt (modifiers applied), then, with a
//               renderer attached, the frame drawn: canvases in sort order,
//               each depth-first (parents before children, siblings in
//               order), graphics through engine/render with their texture,
//               material, tint x group alpha and clip rectangle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Mesh.h"
#include "engine/ui/FrameDamage.h"
#include "engine/ui/UITextureCache.h"

namespace engine {

class Canvas;
struct DrawItem;
class Graphic;
class Renderer;
class World;

class UIRenderer {
public:
    // The world's UI renderer, created (and its hooks added) on first use.
    static UIRenderer& of(World& world);
    // Without creating one.
    static UIRenderer* find(const World* world);

    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Draws every frame into `renderer` (not owned; nullptr detaches). The
    // screen size of the canvases becomes the renderer's.
    void attachRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }
    Color clearColor() const { return clearColor_; }
    void setClearColor(Color c) { clearColor_ = c; }

    // The steps of the hooks, callable directly (tests, tools).
    void refreshCanvases();
    // Returns the number of graphics rebuilt.
    int rebuildMeshes();
    // Rebuilds and draws one frame now (needs a renderer).
    void drawFrame();
    // What the Draw pass does with a renderer: rebuilds, then draws and
    // presents only when the frame would differ from the last one drawn (a
    // mesh, transform, tint, group alpha, clip, material, texture or the
    // screen changed). When the graphics that changed cover a small part of
    // the screen, only that part is redrawn (FrameDamage.h). Returns whether
    // it drew.
    bool drawFrameIfChanged();
    // The next drawFrameIfChanged draws the whole frame whatever happened (the
    // window was exposed or resized, so its pixels are not ours any more).
    void forceRedraw() {
        lastSignature_ = 0;
        lastRecords_.clear();
    }
    // Frames the Draw pass left as they were.
    uint64_t framesSkipped() const { return framesSkipped_; }
    // Frames the Draw pass redrew only in part.
    uint64_t framesPartlyRedrawn() const { return framesPartlyRedrawn_; }
    // Whether changed frames may be redrawn in part (default on; off: every
    // changed frame is drawn whole).
    void setPartialRedraw(bool on) { partialRedraw_ = on; }
    // The areas the last drawn frame redrew; none when it drew everything.
    const std::vector<Rect>& lastRedrawAreas() const { return lastRedrawAreas_; }
    // Whether the Draw pass draws into the renderer every frame (default) or
    // only keeps meshes current, leaving drawing to drawFrame() (headless runs
    // that draw only for screenshots).
    void setDrawEveryFrame(bool value) { drawEveryFrame_ = value; }
    bool drawsEveryFrame() const { return drawEveryFrame_; }
    // Writes the last drawn frame as PNG (throws RenderError without a renderer
    // or on a write failure).
    void screenshot(const std::string& path) const;

    // Counters of the last drawn frame.
    int graphicsDrawn() const { return graphicsDrawn_; }
    int meshesSubmitted() const { return meshesSubmitted_; }

    UITextureCache* textureCache() { return cache_.get(); }

private:
    explicit UIRenderer(World& world);
    void drawGraphic(Graphic& graphic, const Rect* clip, float groupAlpha);
    // Whole (no areas) or area by area.
    void drawItems(const std::vector<DrawItem>& items, const std::vector<DrawRecord>& records,
                   const std::vector<Rect>& areas);
    void drawArea(const std::vector<DrawItem>& items, const std::vector<DrawRecord>& records, const Rect* area);
    // Ids and looks of the drawn items, in draw order (bounds left empty).
    std::vector<DrawRecord> recordsOf(const std::vector<DrawItem>& items) const;
    void fillBounds(const std::vector<DrawItem>& items, std::vector<DrawRecord>& records) const;
    uint64_t screenLook() const;
    uint64_t signatureOf(const std::vector<DrawRecord>& records) const;

    World& world_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<UITextureCache> cache_;
    Color clearColor_ = Color::black();
    bool drawEveryFrame_ = true;
    std::vector<int> hookIds_;
    Mesh scratch_;
    int graphicsDrawn_ = 0;
    int meshesSubmitted_ = 0;
    uint64_t lastSignature_ = 0;
    uint64_t framesSkipped_ = 0;
    uint64_t framesPartlyRedrawn_ = 0;
    bool partialRedraw_ = true;
    // The last drawn frame: what the screen outside the graphics depended on,
    // and each drawn graphic with its bounds.
    uint64_t lastScreenLook_ = 0;
    std::vector<DrawRecord> lastRecords_;
    std::vector<Rect> lastRedrawAreas_;
};

}  // namespace engine
