#pragma once
// GPU copies of CPU textures (and of their white silhouettes) for one
// renderer, made on first draw and dropped when the CPU texture is gone.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/ui/MeshModifier.h"

namespace engine {

class Renderer;
class Texture;
class Texture2D;

class UITextureCache {
public:
    explicit UITextureCache(Renderer& renderer) : renderer_(renderer) {}

    std::shared_ptr<Texture> get(const std::shared_ptr<Texture2D>& texture,
                                 TextureVariant variant = TextureVariant::Normal);
    // Re-uploads on the next get (after the pixels changed).
    void invalidate(const Texture2D* texture);
    // Forgets entries whose CPU texture no longer exists.
    void prune();
    size_t size() const { return entries_.size(); }
    // Counts uploads and invalidations: a frame drawn from the same GPU
    // textures has the same count.
    uint64_t changes() const { return changes_; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        std::shared_ptr<Texture> normal;
        std::shared_ptr<Texture> silhouette;
    };
    Renderer& renderer_;
    std::map<const Texture2D*, Entry> entries_;
    uint64_t changes_ = 0;
};

// White pixels with the source's alpha.
class PixelBuffer;
PixelBuffer silhouetteOf(const PixelBuffer& pixels);

}  // namespace engine
