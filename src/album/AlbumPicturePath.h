#pragma once
// Where a slot path read from the save may lead. Slot paths are only
// followed into the picture folder "CreatePicture/" beside the save: one file
// name directly inside it, reached through no link. Anything else (an
// absolute path, "..", a sub-folder, a link) is treated as a missing picture,
// so a damaged or edited save can make the game read or delete nothing else.
#include <optional>
#include <string>

namespace AlbumPicturePath {

inline constexpr const char* Folder = "CreatePicture/";

// Whether `path` has the form "CreatePicture/<name>" with a plain file name.
bool IsWellFormed(const std::string& path);

// The full path of the slot's file beside the save (it need not exist), or
// nullopt when the path must not be followed.
std::optional<std::string> Resolve(const std::string& path);

}  // namespace AlbumPicturePath
