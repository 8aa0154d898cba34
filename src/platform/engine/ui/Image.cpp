/*
 * Holds an image's sprite and drawing settings and turns them into a mesh. Setters that change a
 * value mark the vertices dirty; the base class later calls populateMesh, which gathers everything
 * into one ImageMeshInput and passes it to the builder for the image type. Native and preferred
 * sizes use the same pixels-per-unit ratio.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    // The recorded source belongs to the old sprite, so it is dropped with its hold on the load.
    // Template binding therefore records the new source after calling this setter.
    setAssetSource({}, nullptr);
    setVerticesDirty();
}

#define ENGINE_IMAGE_SETTER(Name, field, Type)  \
    void Image::Name(Type v) {                  \
        if (field == v) return;                 \
        field = v;                              \
        setVerticesDirty();                     \
    }
ENGINE_IMAGE_SETTER(setType, type_, Type)
ENGINE_IMAGE_SETTER(setFillCenter, fillCenter_, bool)
ENGINE_IMAGE_SETTER(setFillMethod, fillMethod_, FillMethod)
ENGINE_IMAGE_SETTER(setFillOrigin, fillOrigin_, int)
ENGINE_IMAGE_SETTER(setFillClockwise, fillClockwise_, bool)
ENGINE_IMAGE_SETTER(setPreserveAspect, preserveAspect_, bool)
#undef ENGINE_IMAGE_SETTER

void Image::setFillAmount(float amount) {
    // Clamped before the comparison, so setting 1.5 on a full image causes no rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    setVerticesDirty();
}

void Image::setPixelsPerUnitMultiplier(float m) {
    // The lower limit keeps the multiplier above zero, as populateMesh divides by it.
    m = std::max(0.01f, m);
    if (m == pixelsPerUnitMultiplier_) return;
    pixelsPerUnitMultiplier_ = m;
    setVerticesDirty();
}

// Sprite pixels per canvas unit: a sprite at 200 under a canvas reference of 100 gives 2, so 100
// pixels span 50 units. Either side falls back to 100 when missing.
float Image::pixelsPerUnit() const {
    const float spritePpu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / reference;
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    const float ppu = pixelsPerUnit();
    // Brings the anchors together first, so that the size delta alone sets the size.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta({sprite_->rect().width / ppu, sprite_->rect().height / ppu});
}

std::shared_ptr<Texture2D> Image::mainTexture() const { return sprite_ ? sprite_->texture() : nullptr; }

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    // Sliced and tiled images can shrink to their borders, so only the left and right borders
    // count.
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite_->border().x + sprite_->border().z) / pixelsPerUnit();
    return sprite_->rect().width / pixelsPerUnit();
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    if (type_ == Type::Sliced || type_ == Type::Tiled) return (sprite_->border().y + sprite_->border().w) / pixelsPerUnit();
    return sprite_->rect().height / pixelsPerUnit();
}

void Image::populateMesh(Mesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    ImageMeshInput in;
    in.rect = rt->rect();
    in.pivot = rt->pivot();
    in.color = vertexColor();
    if (sprite_) {
        in.hasSprite = true;
        in.spriteSize = sprite_->rect().size();
        in.border = sprite_->border();
        in.outerUV = sprite_->outerUV();
        in.innerUV = sprite_->innerUV();
    }
    // With a ratio of 2 and a multiplier of 2, one sprite pixel covers 0.25 units.
    in.unitsPerPixel = 1.0f / (pixelsPerUnit() * pixelsPerUnitMultiplier_);
    in.preserveAspect = preserveAspect_;
    in.fillCenter = fillCenter_;
    in.fillMethod = static_cast<int>(fillMethod_);
    in.fillOrigin = fillOrigin_;
    in.fillAmount = fillAmount_;
    in.fillClockwise = fillClockwise_;
    switch (type_) {
        case Type::Simple: buildSimpleImage(mesh, in); break;
        case Type::Sliced: buildSlicedImage(mesh, in); break;
        case Type::Tiled: buildTiledImage(mesh, in); break;
        case Type::Filled: buildFilledImage(mesh, in); break;
    }
}

}  // namespace engine
