/*
 * Builds sprites after validating their geometry and derives their texture coordinates.
 * fromTexture() and blank() both go through create(), so they get the same checks before any field
 * is set. innerUV() relies on the non-empty rectangle this guarantees when it divides by the size.
 */
#include "engine/ui/Sprite.h"

#include <stdexcept>

#include "engine/image/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivotPixels,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
    if (rect.width <= 0 || rect.height <= 0) throw std::invalid_argument("Sprite '" + name + "': empty rectangle");
    if (texture && (rect.x < 0 || rect.y < 0 || rect.xMax() > texture->width() || rect.yMax() > texture->height()))
        throw std::invalid_argument("Sprite '" + name + "': rectangle outside the texture");
    // Borders may meet but not overlap: on a 100-wide rectangle, left 30 with right 70 passes and
    // leaves a centre of no width.
    if (border.x < 0 || border.y < 0 || border.z < 0 || border.w < 0 || border.x + border.z > rect.width ||
        border.y + border.w > rect.height)
        throw std::invalid_argument("Sprite '" + name + "': borders do not fit the rectangle");
    if (pixelsPerUnit <= 0) throw std::invalid_argument("Sprite '" + name + "': pixels per unit must be positive");
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivotPixels;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture2D> texture, std::string name, float pixelsPerUnit) {
    if (!texture || texture->empty()) throw std::invalid_argument("Sprite '" + name + "': no texture");
    // Measured before the texture pointer is moved into create().
    const Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return create(std::move(texture), r, {r.width / 2, r.height / 2}, pixelsPerUnit, {}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::blank(Vector2 size, Vector4 border, std::string name) {
    return create(nullptr, {0, 0, size.x, size.y}, size * 0.5f, 100, border, std::move(name));
}

Vector4 Sprite::outerUV() const {
    if (!texture_ || texture_->empty()) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.xMin() / w, rect_.yMin() / h, rect_.xMax() / w, rect_.yMax() / h};
}

Vector4 Sprite::innerUV() const {
    const Vector4 o = outerUV();
    // UV per pixel of the rectangle. A rectangle at x 50, 100 wide, in a 200-wide texture spans
    // 0.25 to 0.75, so du is 0.005 and a left border of 10 puts the inner edge at 0.3. Without a
    // texture the outer span is 1, so du is 1 / width.
    const float du = (o.z - o.x) / rect_.width, dv = (o.w - o.y) / rect_.height;
    return {o.x + border_.x * du, o.y + border_.y * dv, o.z - border_.z * du, o.w - border_.w * dv};
}

}  // namespace engine
