/*
 * Draws a texture region as one quad and refreshes the cached copy when pixels change. The setters
 * ignore equal values and otherwise mark the vertices dirty; textureChanged() also raises a flag,
 * which the next textureFor() call consumes.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UITextureCache.h"

namespace engine {

void RawImage::setTexture(std::shared_ptr<Texture2D> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    setAssetSource({}, nullptr);
    setVerticesDirty();
}

void RawImage::textureChanged() {
    textureChanged_ = true;
    setVerticesDirty();
}

void RawImage::setUvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    setVerticesDirty();
}

void RawImage::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !texture_) return;
    // With both anchors equal, sizeDelta is the size itself; a 256-pixel-wide texture with a
    // uvRect width of 0.5 gives 128.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({static_cast<float>(mathf::roundToInt(texture_->width() * static_cast<double>(uvRect_.width))),
                      static_cast<float>(mathf::roundToInt(texture_->height() * static_cast<double>(uvRect_.height)))});
}

std::shared_ptr<Texture> RawImage::textureFor(const MeshPart& part, Renderer& renderer, UITextureCache& cache) {
    // Invalidate before the base class looks the texture up, or it could be handed the stale copy.
    if (textureChanged_ && texture_) cache.invalidate(texture_.get());
    textureChanged_ = false;
    return Graphic::textureFor(part, renderer, cache);
}

void RawImage::populateMesh(Mesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    mesh.addQuad(rt->rect(), vertexColor(), uvRect_);
}

}  // namespace engine
