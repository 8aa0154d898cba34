/*
 * Turns a slot's stored path into a texture and puts it on an image, with the scene's byte cache
 * as the store and the covers read ahead as a shortcut into it.
 */
#include "album/screens/AlbumPictureLoader.h"

#include "album/AlbumPicturePath.h"
#include "album/screens/AlbumCoverReadAhead.h"
#include "core/TextureCustomLoadByteManager.h"

namespace AlbumPictureLoader {

bool IsPicture(const std::optional<std::string>& path) { return path && *path != "0" && *path != "-1"; }

void ShowOn(engine::RawImage* image, TexturePtr texture) {
    if (!image) return;
    engine::Color color = image->color();
    // Only alpha changes, so the image keeps its own tint.
    color.a = texture ? 1.0f : 0.0f;
    image->setColor(color);
    image->setTexture(std::move(texture));
}

TexturePtr Load(const std::optional<std::string>& path, const std::optional<std::string>& md5) {
    if (!IsPicture(path) || !AlbumPicturePath::Resolve(*path)) return nullptr;
    TextureCustomLoadByteManager* cache = TextureCustomLoadByteManager::Instance();
    if (!cache) return nullptr;
    // A cover decoded ahead goes into the cache in place of a decode here.
    if (!cache->customLoadByteItem->dic.contains(*path))
        if (TexturePtr ahead = AlbumCoverReadAhead::Take(*path, md5.value_or(""))) cache->AddCache(*path, std::move(ahead));
    TexturePtr texture;
    // Also runs for a picture just added from the read-ahead, so both ways end in the same cache
    // lookup. Without a stored MD5 it passes an empty string.
    if (!cache->Load(*path, texture, md5.value_or(""))) return nullptr;
    return texture;
}

}  // namespace AlbumPictureLoader
