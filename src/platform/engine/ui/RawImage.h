#pragma once
// A whole texture (or the part given by uvRect, 0..1 texture coordinates with
// v = 0 at the bottom) on one quad; white without a texture.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::string typeName() const override { return "RawImage"; }

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture2D> texture);
    // Call after changing the texture's pixels so the drawn copy is refreshed.
    void textureChanged();
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect r);

    // anchorMax = anchorMin, sizeDelta = (roundToInt(texture width x uvRect
    // width), roundToInt(texture height x uvRect height)), halves to even.
    void setNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override { return texture_; }
    std::shared_ptr<Texture> textureFor(const MeshPart& part, Renderer& renderer, UITextureCache& cache) override;

protected:
    void populateMesh(Mesh& mesh) override;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect uvRect_{0, 0, 1, 1};
    bool textureChanged_ = false;
};

}  // namespace engine
