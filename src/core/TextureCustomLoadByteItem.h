#pragma once
// The byte cache of pictures: PNG files decoded into CPU textures of one
// process-wide size. Destroying a cached picture frees its pixels for every
// holder (the shared texture becomes empty), so a texture that is empty reads
// as destroyed.
#include <memory>

#include "core/CustomLoadByteItem.h"
#include "engine/image/Texture2D.h"
#include "engine/math/Vector.h"

using TexturePtr = std::shared_ptr<engine::Texture2D>;

class TextureCustomLoadByteItem : public CustomLoadByteItem<TexturePtr> {
public:
    // The size every decoded picture gets; (0, 0) until Init: pictures then
    // keep their own size.
    static engine::Vector2Int size;

    // Throws std::invalid_argument for a size that is not positive or exceeds
    // engine::Texture2D::kMaxSize on either axis.
    static void Init(engine::Vector2Int size);

protected:
    // A new texture of `size` holding the decoded picture (resized bilinearly
    // when the file's own size differs). Throws engine::ImageError.
    TexturePtr GetObj(const engine::Bytes& byteArray) override;
    bool IsAlive(const TexturePtr& obj) const override;
    void DestroyObj(TexturePtr& obj) override;
};
