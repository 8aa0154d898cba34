#pragma once
// Album pictures through the scene's picture byte cache, for slot paths that
// may be followed (AlbumPicturePath): any other path shows no picture and is
// never handed to the cache (which deletes files that do not match).
#include <optional>
#include <string>

#include "core/TextureCustomLoadByteItem.h"
#include "engine/ui/RawImage.h"

namespace AlbumPictureLoader {

// The picture of a slot, checked against its MD5 when one is stored; nullptr
// when the path is a marker, must not be followed, or the file is missing or altered.
TexturePtr Load(const std::optional<std::string>& path, const std::optional<std::string>& md5);

// Shows the picture on the raw image; without one the image is fully
// transparent (it still takes taps), so the frame behind it shows.
void ShowOn(engine::RawImage* image, TexturePtr texture);

// Whether a slot path names a picture (not absent, "0" or "-1").
bool IsPicture(const std::optional<std::string>& path);

}  // namespace AlbumPictureLoader
