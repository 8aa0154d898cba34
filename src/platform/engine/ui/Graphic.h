#pragma once
// Base of everything a canvas draws: a mesh over the object's rectangle in
// `color`, optionally textured. Drawn colour = texture x color x renderer
// tint (button transitions) x the alpha of enclosing CanvasGroups.
//
// The mesh (in the object's local space) is rebuilt lazily when marked dirty
// or when the rectangle's size changed, then every enabled MeshModifier on
// the same object edits it, in component order. The canvas drawing pass
// places it on screen through the object's world matrix.
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/ui/MeshModifier.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture2D;
class UITextureCache;

class Graphic : public Component {
public:
    Graphic() { setUiRole(UiRole::Graphic); }
    Graphic(const Graphic& other);

    Color color() const { return color_; }
    void setColor(Color c);

    // Takes part in raycasts (default on). Colour and alpha play no part.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }
    // (left, bottom, right, top) as (x, y, z, w): positive shrinks the accepted
    // area, negative grows it. Tested in the graphic's own space.
    Vector4 raycastPadding() const { return raycastPadding_; }
    void setRaycastPadding(Vector4 padding) { raycastPadding_ = padding; }

    Material material() const { return material_; }
    void setMaterial(Material m) { material_ = m; }

    // Multiplies the drawn colour; set by colour-tint transitions.
    Color rendererTint() const { return rendererTint_; }
    void setRendererTint(Color tint) { rendererTint_ = tint; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or an ancestor.
    Canvas* canvas() const;

    // Draw index inside its canvas from the last walk over the canvases (a
    // frame's draw pass or a raycast); -1 when not drawn then.
    int depth() const { return depth_; }
    // Entirely outside its clip rectangle at the last walk.
    bool culled() const { return culled_; }
    // Recorded by the canvas walk (CanvasWalk.h).
    void setDrawState(int depth, bool culled) {
        depth_ = depth;
        culled_ = culled;
    }

    // The rectangle test with padding, in the graphic's own space (rotation
    // and scale apply). Minimum edges inside, maximum edges outside.
    bool containsScreenPoint(Vector2 screenPoint) const;
    // containsScreenPoint, then the raycast filters of this object and its
    // ancestors (see RaycastFilter.h).
    bool raycast(Vector2 screenPoint) const;

    void setVerticesDirty() { verticesDirty_ = true; }
    bool verticesDirty() const { return verticesDirty_; }
    // The mesh parts after the modifiers, rebuilt first when dirty.
    const std::vector<MeshPart>& meshParts();
    // All parts' vertices and triangles in one mesh (tests, tools).
    Mesh mesh();
    // Rebuilds now if dirty; returns whether it rebuilt.
    bool rebuildIfDirty();
    int rebuildCount() const { return rebuildCount_; }

    // The texture of a part for drawing on `renderer` (nullptr: plain white).
    virtual std::shared_ptr<Texture> textureFor(const MeshPart& part, Renderer& renderer, UITextureCache& cache);
    // The CPU picture the graphic draws (nullptr for none or for texts).
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }

    // Where the picture came from when a template loaded it: the address and
    // the load that keeps it in the catalogue (shared by copies). Setting a
    // picture by code clears it.
    const AssetReference& assetSource() const { return assetSource_; }
    void setAssetSource(AssetReference source, std::shared_ptr<const void> hold) {
        assetSource_ = std::move(source);
        assetHold_ = std::move(hold);
    }

    void onEnable() override { setVerticesDirty(); }
    void onDisable() override {
        depth_ = -1;
        culled_ = false;
    }

protected:
    // Default: one quad over the rectangle in `color`, UV 0..1.
    virtual void populateMesh(Mesh& mesh);
    // Default: one part (slot 0) filled by populateMesh.
    virtual void populateParts(std::vector<MeshPart>& parts);
    // Whether the mesh depends on the on-screen scale (text rasterisation);
    // a change of scale then rebuilds it.
    virtual bool meshDependsOnScreenScale() const { return false; }
    // Screen pixels per local unit along x (canvas scale x object scale).
    float screenScale() const;
    // Where the local origin lands on screen, in pixels, when the object is
    // neither turned nor skewed (none otherwise). Meshes that depend on the
    // screen scale are rebuilt when its fraction of a pixel changes too.
    std::optional<Vector2> screenOrigin() const;
    Color32 vertexColor() const { return toColor32(color_); }

private:
    Color color_ = Color::white();
    Color rendererTint_ = Color::white();
    bool raycastTarget_ = true;
    Vector4 raycastPadding_;
    Material material_ = Material::Normal;
    AssetReference assetSource_;
    std::shared_ptr<const void> assetHold_;

    std::vector<MeshPart> parts_;
    bool verticesDirty_ = true;
    Rect builtRect_{0, 0, -1, -1};
    float builtScale_ = 0;
    Vector2 builtPhase_{-1, -1};
    int rebuildCount_ = 0;
    int depth_ = -1;
    bool culled_ = false;
};

}  // namespace engine
