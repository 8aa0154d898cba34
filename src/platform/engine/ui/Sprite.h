#pragma once
// A picture for images: a rectangle of a CPU texture (pixels, origin at the
// texture's bottom-left), a pivot in pixels from the rectangle's bottom-left,
// pixels per unit and 9-slice borders (left, bottom, right, top, pixels).
// A sprite without a texture has a size only and draws plain white.
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {

class Texture2D;

class Sprite {
public:
    // Throws std::invalid_argument when `rect` leaves the texture or the
    // borders do not fit inside it.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivotPixels, float pixelsPerUnit = 100,
                                          Vector4 border = {}, std::string name = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture2D> texture, std::string name = {},
                                               float pixelsPerUnit = 100);
    // A texture-less sprite of the given pixel size (tests, plain frames).
    static std::shared_ptr<Sprite> blank(Vector2 size, Vector4 border = {}, std::string name = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }

    // (uMin, vMin, uMax, vMax) of the rectangle; (0, 0, 1, 1) without a texture.
    Vector4 outerUV() const;
    // The outer UV inset by the borders.
    Vector4 innerUV() const;

private:
    Sprite() = default;

    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    Vector4 border_;
};

}  // namespace engine
