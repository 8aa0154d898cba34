/*
 * Keeps a graphic's mesh parts up to date and answers whether a screen point hits it. Setters only
 * mark the vertices dirty; the building happens in rebuildIfDirty, which meshParts and mesh both
 * go through. Hit testing starts with the padded rectangle and then asks the raycast filters up
 * the parent chain. Without a RectTransform nothing is hit and the default mesh stays empty.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/UITextureCache.h"

namespace engine {

// The built parts, the record of the last build and the draw state are not copied, so a copy
// starts dirty and builds its own mesh. The asset hold is shared with the original.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      rendererTint_(other.rendererTint_),
      raycastTarget_(other.raycastTarget_),
      raycastPadding_(other.raycastPadding_),
      material_(other.material_),
      assetSource_(other.assetSource_),
      assetHold_(other.assetHold_) {}

void Graphic::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    setVerticesDirty();
}

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const {
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

bool Graphic::containsScreenPoint(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    const Matrix2D world = rt->localToWorldMatrix();
    if (!world.invertible()) return false;
    const Vector2 local = world.inverse().transformPoint(screenPoint);
    const Rect r = rt->rect();
    // With a rectangle from 0 to 100 along x, a left padding of 10 and a right padding of -5
    // accept 10 <= x < 105.
    const float x0 = r.xMin() + raycastPadding_.x, y0 = r.yMin() + raycastPadding_.y;
    const float x1 = r.xMax() - raycastPadding_.z, y1 = r.yMax() - raycastPadding_.w;
    return local.x >= x0 && local.x < x1 && local.y >= y0 && local.y < y1;
}

bool Graphic::raycast(Vector2 screenPoint) const {
    if (!containsScreenPoint(screenPoint)) return false;
    bool groupsDone = false;  // a group ignoring its parents was met
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        bool stopAfterThis = false;
        for (Component* c : o->components()) {
            // Only a flag is set, because the filters on the canvas's own object must still be
            // asked; the walk ends after that object.
            if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->enabled() && cv->overrideSorting())
                stopAfterThis = true;
            auto* filter = dynamic_cast<RaycastFilter*>(c);
            if (!filter) continue;
            auto* group = dynamic_cast<CanvasGroup*>(c);
            // Only groups are skipped above a group that ignores its parents; other filters on
            // ancestors still count.
            if (group && groupsDone) continue;
            if (filter->filtersOnlyWhenEnabled() && !c->enabled()) continue;
            if (!filter->isRaycastLocationValid(screenPoint)) return false;
            if (group && group->ignoreParentGroups()) groupsDone = true;
        }
        if (stopAfterThis) break;
    }
    return true;
}

float Graphic::screenScale() const {
    RectTransform* rt = rectTransform();
    if (!rt) return 1;
    const Matrix2D m = rt->localToWorldMatrix();
    // The length of the transformed x axis, which rotation leaves unchanged. A scale of zero is
    // reported as 1.
    const float s = std::sqrt(m.a * m.a + m.b * m.b);
    return s > 0 ? s : 1;
}

std::optional<Vector2> Graphic::screenOrigin() const {
    RectTransform* rt = rectTransform();
    if (!rt) return std::nullopt;
    const Matrix2D m = rt->localToWorldMatrix();
    if (std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f || m.a <= 0 || m.d <= 0) return std::nullopt;
    return Vector2{m.tx, m.ty};
}

bool Graphic::rebuildIfDirty() {
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (r != builtRect_) verticesDirty_ = true;
    float scale = 0;
    if (meshDependsOnScreenScale()) {
        scale = screenScale();
        if (scale != builtScale_) verticesDirty_ = true;
        const std::optional<Vector2> origin = screenOrigin();
        // An origin at x = 12.25 gives 0.25, so moving by whole pixels causes no rebuild.
        // Fractions are never negative, so -1 can stand for no origin.
        const Vector2 phase = origin ? Vector2{origin->x - std::floor(origin->x), origin->y - std::floor(origin->y)}
                                     : Vector2{-1, -1};
        if (phase != builtPhase_) verticesDirty_ = true;
        builtPhase_ = phase;
    }
    if (!verticesDirty_) return false;
    // Cleared before the parts are filled, so that a change marked while filling or modifying them
    // leads to another rebuild.
    verticesDirty_ = false;
    builtRect_ = r;
    builtScale_ = scale;
    parts_.clear();
    populateParts(parts_);
    if (gameObject())
        for (Component* c : gameObject()->components())
            if (auto* m = dynamic_cast<MeshModifier*>(c); m && c->isActiveAndEnabled()) m->modifyParts(parts_, *this);
    ++rebuildCount_;
    return true;
}

const std::vector<MeshPart>& Graphic::meshParts() {
    rebuildIfDirty();
    return parts_;
}

Mesh Graphic::mesh() {
    Mesh out;
    for (const MeshPart& p : meshParts()) out.append(p.mesh);
    return out;
}

std::shared_ptr<Texture> Graphic::textureFor(const MeshPart& part, Renderer&, UITextureCache& cache) {
    auto tex = mainTexture();
    return tex ? cache.get(tex, part.variant) : nullptr;
}

void Graphic::populateMesh(Mesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    mesh.addQuad(rt->rect(), vertexColor());
}

void Graphic::populateParts(std::vector<MeshPart>& parts) {
    MeshPart part;
    populateMesh(part.mesh);
    parts.push_back(std::move(part));
}

}  // namespace engine
