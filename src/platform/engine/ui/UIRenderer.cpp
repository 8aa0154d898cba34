#include "engine/ui/UIRenderer.h"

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
std::map<const World*, std::weak_ptr<UIRenderer>>& registry() {
    static std::map<const World*, std::weak_ptr<UIRenderer>> map;
    return map;
}
}  // namespace

UIRenderer& UIRenderer::of(World& world) {
    if (UIRenderer* existing = find(&world)) return *existing;
    std::shared_ptr<UIRenderer> ui(new UIRenderer(world));
    registry()[&world] = ui;
    // The hooks own the renderer, so it lives exactly as long as the world.
    ui->hookIds_.push_back(world.addPassHook(FramePass::Destruction, [ui] { ui->refreshCanvases(); }));
    ui->hookIds_.push_back(world.addPassHook(FramePass::Draw, [ui] {
        if (ui->renderer_ && ui->drawEveryFrame_)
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
    if (it != registry().end() && it->second.expired()) registry().erase(it);
}

void UIRenderer::attachRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    renderer_ = renderer;
    cache_ = renderer ? std::make_unique<UITextureCache>(*renderer) : nullptr;
    refreshCanvases();
}

void UIRenderer::refreshCanvases() {
    for (Canvas* canvas : Canvas::all(&world_)) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        CanvasScaler* scaler = canvas->gameObject()->getComponent<CanvasScaler>();
        if (scaler && scaler->isActiveAndEnabled())
            scaler->apply();
        else
            canvas->refreshPlacement();
    }
}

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
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

double rebuildAll(const std::vector<DrawItem>& items) {
    const double started = FrameStats::global().enabled() ? FrameStats::threadCpuMs() : 0;
    for (const DrawItem& item : items)
        if (!item.culled) item.graphic->rebuildIfDirty();
    return FrameStats::global().enabled() ? FrameStats::threadCpuMs() - started : 0;
}

}  // namespace

uint64_t UIRenderer::signatureOf(const std::vector<DrawItem>& items) const {
    Hasher h;
    h.add(clearColor_);
    h.add(renderer_);
    h.add(cache_ ? cache_->changes() : 0);
    for (const DrawItem& item : items) {
        if (item.culled) continue;
        Graphic& g = *item.graphic;
        h.add(&g);
        h.add(g.rebuildCount());
        if (RectTransform* rt = g.rectTransform()) h.add(rt->localToWorldMatrix());
        h.add(g.rendererTint());
        h.add(CanvasGroup::effectiveAlpha(*g.gameObject()));
        h.add(g.material());
        h.add(g.mainTexture().get());
        h.add(item.clip.has_value());
        if (item.clip) h.add(*item.clip);
    }
    // 0 stands for "nothing drawn yet".
    return h.h == 0 ? 1 : h.h;
}

void UIRenderer::drawItems(const std::vector<DrawItem>& items) {
    graphicsDrawn_ = 0;
    meshesSubmitted_ = 0;
    renderer_->beginFrame(clearColor_);
    for (const DrawItem& item : items) {
        if (item.culled) continue;
        const float alpha = CanvasGroup::effectiveAlpha(*item.graphic->gameObject());
        drawGraphic(*item.graphic, item.clip ? &*item.clip : nullptr, alpha);
    }
    renderer_->endFrame();
    cache_->prune();
    FrameStats::global().mark("firstFrameDrawn");
}

void UIRenderer::drawFrame() {
    if (!renderer_) throw RenderError("UIRenderer: no renderer attached");
    const std::vector<DrawItem> items = CanvasWalk::collect(world_);
    // Meshes first, so that the frame statistics tell rebuilding from drawing.
    FrameStats::global().addMeshRebuild(rebuildAll(items));
    drawItems(items);
    lastSignature_ = signatureOf(items);
}

bool UIRenderer::drawFrameIfChanged() {
    if (!renderer_) throw RenderError("UIRenderer: no renderer attached");
    const std::vector<DrawItem> items = CanvasWalk::collect(world_);
    FrameStats::global().addMeshRebuild(rebuildAll(items));
    const uint64_t signature = signatureOf(items);
    if (signature == lastSignature_) {
        ++framesSkipped_;
        return false;
    }
    drawItems(items);
    // Uploads made while drawing belong to this frame's signature.
    lastSignature_ = signatureOf(items);
    return true;
}

void UIRenderer::drawGraphic(Graphic& graphic, const Rect* clip, float groupAlpha) {
    const auto& parts = graphic.meshParts();  // rebuilt here when dirty
    if (groupAlpha <= 0) return;
    RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    const Matrix2D toScreen = rt->localToWorldMatrix();
    DrawState state;
    state.tint = graphic.rendererTint() * Color{1, 1, 1, groupAlpha};
    state.material = graphic.material();
    if (clip) state.clip = *clip;
    bool drew = false;
    for (const MeshPart& part : parts) {
        if (part.mesh.empty()) continue;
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
