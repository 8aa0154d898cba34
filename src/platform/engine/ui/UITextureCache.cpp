/*
 * Maps CPU textures to renderer textures, creating the plain and silhouette versions separately on
 * demand. Entries are keyed by address and hold the source weakly, so a lookup also checks that
 * the address still belongs to the same texture.
 */
#include "engine/ui/UITextureCache.h"

#include "engine/image/Texture2D.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

PixelBuffer silhouetteOf(const PixelBuffer& pixels) {
    PixelBuffer out = pixels;
    // Steps over four bytes per pixel and leaves the fourth alone: (10, 20, 30, 128) becomes (255,
    // 255, 255, 128).
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 255;
    return out;
}

std::shared_ptr<Texture> UITextureCache::get(const std::shared_ptr<Texture2D>& texture, TextureVariant variant) {
    if (!texture || texture->empty()) return nullptr;
    auto it = entries_.find(texture.get());
    // Same address but a different (newer) texture: start over.
    if (it != entries_.end() && it->second.source.lock() != texture) {
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) it = entries_.emplace(texture.get(), Entry{texture, nullptr, nullptr}).first;
    Entry& e = it->second;
    if (!e.normal) {
        e.normal = renderer_.createTexture(*texture);
        ++changes_;
    }
    if (variant == TextureVariant::Normal) return e.normal;
    if (!e.silhouette) {
        // Built from the normal texture's pixels, which is why that one is created first even when
        // only the silhouette is requested.
        e.silhouette = renderer_.createTexture(silhouetteOf(e.normal->pixels()));
        ++changes_;
    }
    return e.silhouette;
}

void UITextureCache::invalidate(const Texture2D* texture) {
    entries_.erase(texture);
    ++changes_;
}

void UITextureCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->second.source.expired() ? entries_.erase(it) : std::next(it);
}

}  // namespace engine
