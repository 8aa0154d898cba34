/*
 * Derives a loader's extension and side-file paths from the file's path alone, without disk
 * access.
 */
#include "engine/assets/AssetSource.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string AssetSource::extension() const {
    std::string ext = file.extension().string();
    // tolower is undefined for most negative values, hence unsigned char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::filesystem::path AssetSource::sibling(std::string_view suffix) const {
    return std::filesystem::path(file.string() + std::string(suffix));
}

}  // namespace engine
