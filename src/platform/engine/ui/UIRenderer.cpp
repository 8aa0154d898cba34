/*
 * Keeps a world's canvases placed, their meshes current and, with a renderer attached, the screen
 * drawn with little repeated work. A frame collects the draw items, rebuilds dirty meshes, hashes
 * the look of the visible items into records and compares the combined signature with the last
 * one. On a difference, bounds are added, and the old and new records decide between a whole and a
 * partial redraw. The last signature, screen look and records describe one drawn frame, so they
 * must be updated together after drawing. Hooks on the world run all this and own the object.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <map>

#include "engine/core/FrameStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Holds weak pointers, so an entry never keeps a renderer alive; the world's hooks do that.
std::map<const World*, std::weak_ptr<UIRenderer>>& registry() {
    static std::map<const World*, std::weak_ptr<UIRenderer>> map;
    return map;
}
}  // namespace

UIRenderer& UIRenderer::of(World& world) {
    if (UIRenderer* existing = find(&world)) return *existing;
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<UIRenderer> ui(new UIRenderer(world));
    registry()[&world] = ui;
    // The hooks own the renderer, so it lives exactly as long as the world.
    ui->hookIds_.push_back(world.addPassHook(FramePass::Destruction, [ui] { ui->refreshCanvases(); }));
    ui->hookIds_.push_back(world.addPassHook(FramePass::Draw, [ui] {
        // A window whose drawing device is still to be made draws nothing yet.
        if (ui->renderer_ && ui->drawEveryFrame_ && ui->renderer_->deviceReady())
            ui->drawFrameIfChanged();
        else
            ui->rebuildMeshes();
    }));
    return *ui;
}

UIRenderer* UIRenderer::find(const World* world) {
    if (!world) return nullptr;
    auto it = registry().find(world);
    if (it == registry().end()) return nullptr;
    std::shared_ptr<UIRenderer> ui = it->second.lock();
    if (!ui) {
        registry().erase(it);
        return nullptr;
    }
    return ui.get();  // kept alive by the world's hooks
}

UIRenderer::UIRenderer(World& world) : world_(world) {}

UIRenderer::~UIRenderer() {
    auto it = registry().find(&world_);
    // By the time the destructor runs, this object's own weak pointer has expired. An entry that
    // can still be locked belongs to another renderer registered under the same world address and
    // must stay.
    if (it != registry().end() && it->second.expired()) registry().erase(it);
}

void UIRenderer::attachRenderer(Renderer* renderer) {
    // Attaching the same renderer again returns early and so keeps the textures already uploaded.
    if (renderer == renderer_) return;
    renderer_ = renderer;
    // Cached textures were created by the previous renderer, so the cache is replaced along with
    // it. The two pointers are set together, which lets the drawing code use cache_ after checking
    // renderer_ alone.
    cache_ = renderer ? std::make_unique<UITextureCache>(*renderer) : nullptr;
    refreshCanvases();
}

void UIRenderer::refreshCanvases() {
    for (Canvas* canvas : Canvas::all(&world_)) {
        // Canvases that are not root are left out; a root with a missing or disabled scaler is
        // still placed, through refreshPlacement.
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        CanvasScaler* scaler = canvas->gameObject()->getComponent<CanvasScaler>();
        if (scaler && scaler->isActiveAndEnabled())
            scaler->apply();
        else
            canvas->refreshPlacement();
    }
}

// This is the Draw pass when nothing is drawn. Culled graphics are not asked to rebuild, so they
// stay dirty until they are visible or rebuilt elsewhere.
int UIRenderer::rebuildMeshes() {
    const double started = FrameStats::global().enabled() ? FrameStats::threadCpuMs() : 0;
    int rebuilt = 0;
    for (const DrawItem& item : CanvasWalk::collect(world_))
        if (!item.culled && item.graphic->rebuildIfDirty()) ++rebuilt;
    if (FrameStats::global().enabled()) FrameStats::global().addMeshRebuild(FrameStats::threadCpuMs() - started);
    return rebuilt;
}

namespace {

// FNV-1a over the bytes of plain values.
bool overlaps(const Rect& a, const Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap: x ranges
    // 0 to 10 and 10 to 20 give 10 < 10, which is false.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Hashes raw object bytes, so a pointer counts by its address and not by what it points to. The
// order of the add calls affects the result.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

// Works on an item list that is already collected, so the drawing paths walk the canvases once per
// frame. Returns the time spent, or 0 when statistics are off.
double rebuildAll(const std::vector<DrawItem>& items) {
    const double started = FrameStats::global().enabled() ? FrameStats::threadCpuMs() : 0;
    for (const DrawItem& item : items)
        if (!item.culled) item.graphic->rebuildIfDirty();
    return FrameStats::global().enabled() ? FrameStats::threadCpuMs() - started : 0;
}

}  // namespace

// Covers what affects the screen as a whole. A new clear colour, another renderer or a change in
// the texture cache alters this value, which rules out a partial redraw.
uint64_t UIRenderer::screenLook() const {
    Hasher h;
    h.add(clearColor_);
    h.add(renderer_);
    h.add(cache_ ? cache_->changes() : 0);
    return h.h;
}

// Must run after the meshes are rebuilt, because the rebuild count is how a changed mesh shows up
// in the hash. Culled items get no record, so a graphic that becomes culled changes the signature
// by its absence.
std::vector<DrawRecord> UIRenderer::recordsOf(const std::vector<DrawItem>& items) const {
    std::vector<DrawRecord> records;
    records.reserve(items.size());
    for (const DrawItem& item : items) {
        if (item.culled) continue;
        Graphic& g = *item.graphic;
        Hasher h;
        h.add(g.rebuildCount());
        if (RectTransform* rt = g.rectTransform()) h.add(rt->localToWorldMatrix());
        h.add(g.rendererTint());
        h.add(CanvasGroup::effectiveAlpha(*g.gameObject()));
        h.add(g.material());
        h.add(g.mainTexture().get());
        h.add(item.clip.has_value());
        if (item.clip) h.add(*item.clip);
        records.push_back(DrawRecord{g.instanceId(), h.h, std::nullopt});
    }
    return records;
}

// Expects records made by recordsOf from the same items. The index advances for unculled items
// only: with A, culled B and C, the records are 0 for A and 1 for C. A record left without bounds
// means the graphic shows nothing.
void UIRenderer::fillBounds(const std::vector<DrawItem>& items, std::vector<DrawRecord>& records) const {
    size_t r = 0;
    for (const DrawItem& item : items) {
        if (item.culled) continue;
        DrawRecord& record = records[r++];
        Graphic& g = *item.graphic;
        RectTransform* rt = g.rectTransform();
        if (!rt || CanvasGroup::effectiveAlpha(*g.gameObject()) <= 0) continue;
        const Matrix2D toScreen = rt->localToWorldMatrix();
        bool any = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const MeshPart& part : g.meshParts()) {
            if (part.mesh.empty()) continue;
            for (const UIVertex& v : part.mesh.vertices) {
                const Vector2 p = toScreen.transformPoint(v.position.xy());
                if (!any) {
                    x0 = x1 = p.x, y0 = y1 = p.y;
                    any = true;
                }
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
        if (!any) continue;
        // Bounds shrink to the clip: a mesh spanning x 10 to 110 under a clip of 50 to 80 ends as
        // x 50, width 30. If nothing remains, the bounds stay empty.
        if (item.clip) {
            x0 = std::max(x0, item.clip->xMin()), x1 = std::min(x1, item.clip->xMax());
            y0 = std::max(y0, item.clip->yMin()), y1 = std::min(y1, item.clip->yMax());
            if (x1 <= x0 || y1 <= y0) continue;
        }
        record.bounds = Rect{x0, y0, x1 - x0, y1 - y0};
    }
}

// Records are hashed in draw order, so swapping two overlapping graphics changes the signature
// even if neither changed itself.
uint64_t UIRenderer::signatureOf(const std::vector<DrawRecord>& records) const {
    Hasher h;
    h.add(screenLook());
    for (const DrawRecord& record : records) {
        h.add(record.id);
        h.add(record.look);
    }
    // 0 stands for "nothing drawn yet".
    return h.h == 0 ? 1 : h.h;
}

void UIRenderer::drawItems(const std::vector<DrawItem>& items, const std::vector<DrawRecord>& records,
                           const std::vector<Rect>& areas) {
    // The counters are reset once per frame, not per area, so a graphic drawn in two redraw areas
    // counts twice.
    graphicsDrawn_ = 0;
    meshesSubmitted_ = 0;
    if (areas.empty()) {
        renderer_->beginFrame(clearColor_);
        drawArea(items, records, nullptr);
    } else {
        for (size_t a = 0; a < areas.size(); ++a) {
            // The first area opens the frame and later ones continue it, so a single endFrame
            // closes them all.
            if (a == 0)
                renderer_->beginFrame(clearColor_, areas[0]);
            else
                renderer_->nextRedrawArea(clearColor_, areas[a]);
            drawArea(items, records, &areas[a]);
        }
    }
    renderer_->endFrame();
    cache_->prune();
    lastRedrawAreas_ = areas;
    FrameStats::global().noteDrawn(areas.empty() ? FrameStats::Drawn::Whole : FrameStats::Drawn::InPart);
    FrameStats::global().mark("firstFrameDrawn");
}

void UIRenderer::drawArea(const std::vector<DrawItem>& items, const std::vector<DrawRecord>& records,
                          const Rect* area) {
    // Steps through the records exactly as fillBounds does, skipping culled items in both lists.
    // With no area given, bounds are ignored and drawGraphic decides what is visible.
    size_t r = 0;
    for (const DrawItem& item : items) {
        if (item.culled) continue;
        const DrawRecord& record = records[r++];
        // Outside the redraw area nothing of it would show.
        if (area && (!record.bounds || !overlaps(*record.bounds, *area))) continue;
        const float alpha = CanvasGroup::effectiveAlpha(*item.graphic->gameObject());
        drawGraphic(*item.graphic, item.clip ? &*item.clip : nullptr, alpha);
    }
}

// Draws the whole frame even if nothing changed, but still computes bounds and stores the state,
// so that a following drawFrameIfChanged has something to compare with.
void UIRenderer::drawFrame() {
    if (!renderer_) throw RenderError("UIRenderer: no renderer attached");
    const std::vector<DrawItem> items = CanvasWalk::collect(world_);
    // Meshes first, so that the frame statistics tell rebuilding from drawing.
    FrameStats::global().addMeshRebuild(rebuildAll(items));
    std::vector<DrawRecord> records = recordsOf(items);
    fillBounds(items, records);
    drawItems(items, records, {});
    lastSignature_ = signatureOf(records);
    lastScreenLook_ = screenLook();
    lastRecords_ = std::move(records);
}

bool UIRenderer::drawFrameIfChanged() {
    if (!renderer_) throw RenderError("UIRenderer: no renderer attached");
    const std::vector<DrawItem> items = CanvasWalk::collect(world_);
    FrameStats::global().addMeshRebuild(rebuildAll(items));
    std::vector<DrawRecord> records = recordsOf(items);
    const uint64_t signature = signatureOf(records);
    // Checked before fillBounds, so an unchanged frame avoids transforming every vertex.
    if (signature == lastSignature_) {
        ++framesSkipped_;
        return false;
    }
    fillBounds(items, records);
    FrameDamage damage{FrameDamage::Kind::Full, {}};
    // A partial redraw relies on the old pixels still being valid. After forceRedraw the signature
    // is 0, and after a screen-wide change the looks differ; in both cases the damage stays Full.
    if (partialRedraw_ && lastSignature_ != 0 && screenLook() == lastScreenLook_)
        damage = FrameDamage::compare(lastRecords_, records, renderer_->width(), renderer_->height());
    if (damage.kind == FrameDamage::Kind::None) {
        // What changed draws nothing on screen: the frame is the same.
        lastSignature_ = signature;
        lastRecords_ = std::move(records);
        ++framesSkipped_;
        return false;
    }
    const bool partial = damage.kind == FrameDamage::Kind::Partial;
    drawItems(items, records, partial ? damage.areas : std::vector<Rect>{});
    if (partial) ++framesPartlyRedrawn_;
    // Uploads made while drawing belong to this frame's signature.
    lastSignature_ = signatureOf(records);
    lastScreenLook_ = screenLook();
    lastRecords_ = std::move(records);
    return true;
}

void UIRenderer::drawGraphic(Graphic& graphic, const Rect* clip, float groupAlpha) {
    const auto& parts = graphic.meshParts();  // rebuilt here when dirty
    // Placed after meshParts, so a fully transparent graphic still has its mesh brought up to
    // date.
    if (groupAlpha <= 0) return;
    RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    const Matrix2D toScreen = rt->localToWorldMatrix();
    DrawState state;
    // White with the group's alpha leaves the tint's colour alone and scales its alpha: 0.8 under
    // a group of 0.5 gives 0.4.
    state.tint = graphic.rendererTint() * Color{1, 1, 1, groupAlpha};
    state.material = graphic.material();
    if (clip) state.clip = *clip;
    bool drew = false;
    for (const MeshPart& part : parts) {
        if (part.mesh.empty()) continue;
        // The transform is applied to a copy, so the graphic's mesh stays in local space and
        // moving it needs no rebuild. The copy is a member so its storage can be reused between
        // meshes.
        scratch_ = part.mesh;
        scratch_.transform(toScreen);
        state.texture = graphic.textureFor(part, *renderer_, *cache_);
        renderer_->drawMesh(scratch_, state);
        ++meshesSubmitted_;
        drew = true;
    }
    if (drew) ++graphicsDrawn_;
}

void UIRenderer::screenshot(const std::string& path) const {
    if (!renderer_) throw RenderError("UIRenderer: no renderer attached");
    renderer_->saveScreenshotPng(path);
}

}  // namespace engine
