/*
 * Decodes PNG bytes into shared textures, at the static size once Init has set one and at the
 * file's own size before that.
 */
#include "core/TextureCustomLoadByteItem.h"

#include <stdexcept>
#include <string>

#include "engine/image/PngCodec.h"

engine::Vector2Int TextureCustomLoadByteItem::size{0, 0};

void TextureCustomLoadByteItem::Init(engine::Vector2Int newSize) {
    auto valid = [](int32_t v) { return v > 0 && v <= engine::Texture2D::kMaxSize; };
    // Both axes are checked before the assignment, so a rejected call leaves the earlier size in
    // force.
    if (!valid(newSize.x) || !valid(newSize.y))
        throw std::invalid_argument("TextureCustomLoadByteItem size " + std::to_string(newSize.x) + "x" +
                                    std::to_string(newSize.y) + " is out of range");
    size = newSize;
}

TexturePtr TextureCustomLoadByteItem::GetObj(const engine::Bytes& byteArray) {
    if (size.x <= 0 || size.y <= 0) return std::make_shared<engine::Texture2D>(engine::PngCodec::decode(byteArray));
    return std::make_shared<engine::Texture2D>(engine::PngCodec::decodeToSize(byteArray, size.x, size.y));
}

bool TextureCustomLoadByteItem::IsAlive(const TexturePtr& obj) const { return obj && !obj->empty(); }

// Needs a non-null obj. The texture is emptied first because reset alone would leave the pixels
// alive for other holders.
void TextureCustomLoadByteItem::DestroyObj(TexturePtr& obj) {
    *obj = engine::Texture2D();
    obj.reset();
}
