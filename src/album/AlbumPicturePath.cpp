/*
 * Turns a stored slot path into a full path in two stages: IsWellFormed judges the text alone,
 * then Resolve looks at the disk for links.
 */
#include "album/AlbumPicturePath.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/PersistentData.h"

namespace AlbumPicturePath {

namespace fs = std::filesystem;

bool IsWellFormed(const std::string& path) {
    const std::string_view folder = Folder;
    // The <= also refuses the bare "CreatePicture/", so the name below has at least one character.
    if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    const std::string_view name = std::string_view(path).substr(folder.size());
    if (name == "." || name == "..") return false;
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::string> Resolve(const std::string& path) {
    if (!IsWellFormed(path)) return std::nullopt;
    const std::string root = PersistentDataFolder();
    std::error_code ec;
    // A linked picture folder or file could point anywhere.
    const fs::path folder = fs::path(root) / "CreatePicture";
    if (fs::is_symlink(fs::symlink_status(folder, ec))) return std::nullopt;
    const fs::path full = fs::path(root) / path;
    if (fs::is_symlink(fs::symlink_status(full, ec))) return std::nullopt;
    return full.string();
}

}  // namespace AlbumPicturePath
